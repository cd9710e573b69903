#pragma once

#include "Captioned.h"

#include <QWidget>

class QListWidget;
class QTextBrowser;

// "Guide du Quimbol": the guide's pages in a window of their own, the contents on the left,
// the page on the right; links between pages are followed. Not modal: a pupil reads it
// beside the program.
class GuideWindow : public QWidget, public Captioned {
    Q_OBJECT
public:
    explicit GuideWindow(QWidget* parent = nullptr);

    QString Caption() const override;
    // Shows that page ("touches.html") and its entry in the contents.
    void showPage(const QString& page);
    QString page() const;

private:
    QListWidget* m_contents = nullptr;
    QTextBrowser* m_browser = nullptr;
};
