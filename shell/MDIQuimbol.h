#pragma once

#include <QMainWindow>

class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The frame "Le Quimbol": holds the editor and execution windows, offers the menus.
// Closing it, or "Quitter", ends the program at once.
class MDIQuimbol : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIQuimbol(QWidget* parent = nullptr);
    ~MDIQuimbol() override;

    QString Caption() const;
    QMdiArea* mdiArea() const { return m_area; }
    QMenu* mnuFenetre() const { return m_fenetre; }

    // Ends the program with exit code 0, asking nothing. A run still walking is told to
    // stop, so it returns at its next visit and the event loop can end.
    void Quitter();
    // 0: cascade, the only arrangement offered.
    void mnuArranger(int index);
    // The caption a child window is listed under.
    static QString captionOf(const QMdiSubWindow* window);

signals:
    void creerProcedureRequested();
    void renommerProcedureRequested();
    void aProposRequested();
    void aideRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void rebuildWindowList();

    QMdiArea* m_area;
    QMenu* m_fenetre = nullptr;
    QActionGroup* m_windowList = nullptr;
};
