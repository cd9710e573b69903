// The start-up benchmark's reference: the program's frame as plain Qt widgets would build it,
// with no code of the program's own; or, given --mdi, a bare main window around an MDI area.
#include "FirstFrameReport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

#include <cstring>

namespace {

// Takes the font by value, so the caller's family and style are kept and only the copy's size
// changes; 8.25 points come to 11 pixels at 96 dpi.
QFont designFont(QFont font)
{
    font.setPointSizeF(8.25);
    return font;
}

QComboBox* list(QWidget* parent, const QStringList& entries)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // By default an editable combo box adds typed text to its list on Enter; NoInsert keeps the
    // list to the given entries while the field still takes free text.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(entries);
    return combo;
}

// The main program's editor window: as many controls of each kind, at their design places.
QWidget* editorWindow()
{
    const QStringList tests{"Devant Marque", "Sur Marque", "Devant Tresor", "Devant Mur"};
    const QStringList places{"Hasard", "Un Bord",   "UnCoin",   "CoinNE",   "CoinSE",    "CoinNO",
                             "CoinSO", "Bord Nord", "Bord Sud", "Bord Est", "Bord Ouest"};
    const QStringList headings{"Hasard", "Nord", "Sud", "Est", "Ouest"};

    // Built without a parent, so the caller has to hand it to an owner, as main does through
    // addSubWindow.
    auto* window = new QWidget;
    window->setFixedSize(484, 425);
    // Children with no font of their own inherit this one; the tree sets its own further down.
    window->setFont(designFont(window->font()));
    window->setWindowTitle(QStringLiteral("Programme Principal"));

    auto* tabs = new QTabWidget(window);
    tabs->setGeometry(8, 8, 185, 345);
    auto* actions = new QWidget;
    auto* inits = new QWidget;
    tabs->addTab(actions, QStringLiteral("Actions"));
    tabs->addTab(inits, QStringLiteral("Initialisations"));
    (new QPushButton(QStringLiteral("Si"), actions))->setGeometry(40, 28, 49, 25);
    (new QPushButton(QStringLiteral("TQ"), actions))->setGeometry(96, 28, 49, 25);
    // Each pass lays out one test row, at y 68 then 132, and one operator box on the line between
    // them: ET at x 48, OU at x 104, both at y 100.
    for (int i = 0; i < 2; ++i) {
        (new QCheckBox(QStringLiteral("Non"), actions))->setGeometry(8, 68 + 64 * i, 40, 17);
        list(actions, tests)->setGeometry(48, 68 + 64 * i, 97, 21);
        (new QCheckBox(i ? QStringLiteral("OU") : QStringLiteral("ET"), actions))
            ->setGeometry(48 + 56 * i, 100, 41, 17);
    }
    auto* frame3 = new QGroupBox(QStringLiteral("Actions"), actions);
    frame3->setGeometry(24, 188, 137, 121);
    const char* captions[] = {"Avancer", "A droite", "Deposer Marque", "Enlever Marque"};
    // i % 2 gives the column and i / 2 the row, so button 3 lands at x 72, y 64, measured inside
    // the group box.
    for (int i = 0; i < 4; ++i)
        (new QPushButton(QString::fromUtf8(captions[i]), frame3))
            ->setGeometry(8 + 64 * (i % 2), 24 + 40 * (i / 2), 57, 33);
    auto* frame1 = new QGroupBox(QStringLiteral("Robot"), inits);
    frame1->setGeometry(32, 28, 105, 113);
    (new QLabel(QStringLiteral("Position"), frame1))->setGeometry(16, 16, 57, 17);
    list(frame1, places)->setGeometry(8, 32, 89, 21);
    (new QLabel(QStringLiteral("Orientation"), frame1))->setGeometry(16, 56, 81, 17);
    list(frame1, headings)->setGeometry(8, 72, 89, 21);
    auto* frame2 = new QGroupBox(QStringLiteral("Trésor"), inits);
    frame2->setGeometry(32, 180, 105, 65);
    (new QLabel(QStringLiteral("Position"), frame2))->setGeometry(16, 16, 57, 17);
    list(frame2, places)->setGeometry(8, 32, 89, 21);

    auto* tree = new QTreeView(window);
    tree->setGeometry(208, 8, 265, 305);
    QFont treeFont(QStringLiteral("Lucida Handwriting"));
    treeFont.setPointSizeF(8.25);
    tree->setFont(treeFont);
    tree->setHeaderHidden(true);
    tree->setUniformRowHeights(true);
    // setModel does not take ownership, so the model is made a child of the tree to be deleted
    // with it; the model in turn owns the rows appended to it.
    auto* model = new QStandardItemModel(tree);
    model->appendRow(new QStandardItem(QStringLiteral("DEBUT")));
    model->appendRow(new QStandardItem(QStringLiteral("FIN")));
    tree->setModel(model);

    const char* modes[] = {"Remplacer", "Insérer avant", "Ajouter en fin"};
    // Radio buttons with the same parent exclude one another without a button group; the rows
    // stand at y 320, 336 and 352.
    for (int i = 0; i < 3; ++i)
        (new QRadioButton(QString::fromUtf8(modes[i]), window))
            ->setGeometry(336, 320 + 16 * i, 121, 17);
    (new QPushButton(QStringLiteral("Supprimer"), window))->setGeometry(248, 320, 65, 33);
    (new QPushButton(QStringLiteral("Fenêtre d'execution"), window))->setGeometry(8, 376, 457, 25);

    auto* scroll = new QScrollArea(window);
    scroll->setGeometry(480, 0, 87, 425);
    auto* column = new QWidget;
    (new QLabel(QStringLiteral("Procédures"), column))->setGeometry(0, 16, 89, 17);
    (new QPushButton(column))->hide();
    scroll->setWidget(column);
    return window;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    reportFirstFrameIfAsked();
    // Read after QApplication is built, because its constructor takes Qt's own options out of argc
    // and argv; only the first argument left is compared.
    const bool bare = argc > 1 && std::strcmp(argv[1], "--mdi") == 0;

    // Declared after app, so it is destroyed first, with the widgets it owns, while the
    // application object still exists.
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Le Quimbol"));
    auto* area = new QMdiArea;
    frame.setCentralWidget(area);
    if (!bare) {
        // menuBar() creates the bar on its first call, so a bare run has none. The entries are
        // connected to nothing.
        QMenu* fichier = frame.menuBar()->addMenu(QStringLiteral("&Fichier"));
        fichier->addAction(QStringLiteral("&Quitter"));
        QMenu* fenetre = frame.menuBar()->addMenu(QStringLiteral("&Fenêtre"));
        fenetre->addAction(QStringLiteral("&Créer une procédure"));
        fenetre->addAction(QStringLiteral("&Renommer une Pocédure"));
        fenetre->addSeparator();
        fenetre->addAction(QStringLiteral("C&ascade"));
        QMenu* help = frame.menuBar()->addMenu(QStringLiteral("&?"));
        help->addAction(QStringLiteral("A &propos"));
        help->addAction(QStringLiteral("&Aide"));
        QMdiSubWindow* sub = area->addSubWindow(editorWindow());
        sub->move(89, 141);
        sub->show();
    }
    // Set before maximizing, so the frame already has the size of the screen's free area when it
    // is first shown.
    frame.setGeometry(frame.screen()->availableGeometry());
    frame.showMaximized();
    return QApplication::exec();
}
