#pragma once

#include <QTabWidget>

#include <vector>

// A tab panel whose pages' controls are placed relative to the panel itself, tab strip
// included, as the window design gives them; they keep that place whatever height the
// style gives the tabs.
class TabPanel : public QTabWidget {
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;

    // `control` is a child of one of the pages; `panelRect` is in panel coordinates.
    void place(QWidget* control, const QRect& panelRect);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPoint pageOrigin() const;
    void placeAll();

    struct Placed {
        QWidget* control;
        QRect panelRect;
    };
    std::vector<Placed> m_placed;
};
