#include "French.h"
#include "QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

// The file dialogs are Qt's own and speak French whatever the machine's language.
class TestFileDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!installFrench(*qApp))
            QSKIP("Qt's French translation is not installed");
    }

    void dialogIsQtsOwnInFrench()
    {
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("classe")));
        QFile file(dir.filePath(QStringLiteral("eleve.quimbol")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{}");
        file.close();

        QFileDialog dialog(nullptr, QStringLiteral("Ouvrir un programme"), dir.path(),
                           QStringLiteral("Programmes Quimbol (*.quimbol)"));
        dialog.show();
        auto* model = dialog.findChild<QFileSystemModel*>();
        QVERIFY(model);
        QTRY_VERIFY(model->index(dir.filePath(QStringLiteral("classe"))).isValid());
        const QModelIndex folder = model->index(dir.filePath(QStringLiteral("classe")), 2);
        QTRY_COMPARE(model->data(folder).toString(), QStringLiteral("Dossier"));
        QStringList headings;
        for (int column = 0; column < 4; ++column)
            headings << model->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"Nom", "Taille", "Type", "Dernière modification"}));
        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        QVERIFY2(labels.contains(QStringLiteral("Voir dans :")), qPrintable(labels.join('|')));
    }

    // Every column wide enough for its French heading and its texts: "Dernière
    // modification" over "04/01/2027 10:11", not "Dernière modifica" over "04/01/…".
    void columnsHoldTheirTextsWhole()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("classe")));
        QFileDialog dialog(nullptr, QStringLiteral("Ouvrir un programme"), dir.path());
        QtDialogs::prepareFileDialog(dialog, QtDialogs::FileChoice::Open);
        dialog.show();
        auto* model = dialog.findChild<QFileSystemModel*>();
        auto* list = dialog.findChild<QTreeView*>();
        QVERIFY(model && list);
        const QModelIndex folder = model->index(dir.filePath(QStringLiteral("classe")));
        QTRY_VERIFY(folder.isValid() &&
                    !model->data(folder.siblingAtColumn(3)).toString().isEmpty());
        const QFontMetrics metrics(list->font());
        const QFontMetrics headings(list->header()->font());
        for (int column = 1; column < 4; ++column) {
            const QString text = model->data(folder.siblingAtColumn(column)).toString();
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            QTRY_VERIFY2(list->columnWidth(column) > metrics.horizontalAdvance(text) &&
                             list->columnWidth(column) > headings.horizontalAdvance(heading),
                         qPrintable(heading));
        }
    }

    // The question of the pupil's name, sized for its field alone, had its title cut by the
    // window manager to "Mon n… imbol": it is as wide as "Mon nom — Le Quimbol" in the title
    // bar's bold letters, beside the title bar's icon and three buttons.
    void textQuestionHoldsItsTitleWhole()
    {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Le Quimbol"));
        QInputDialog dialog;
        QtDialogs::prepareInputDialog(dialog, QStringLiteral("Ton prénom et ton nom :"),
                                      QStringLiteral("Mon nom"), QString());
        dialog.show();
        QFont bold = dialog.font();
        bold.setBold(true);
        const int buttons = 3 * 2 * dialog.fontMetrics().height();
        QVERIFY2(
            dialog.width() >=
                QFontMetrics(bold).horizontalAdvance(QStringLiteral("Mon nom — Le Quimbol")) +
                    buttons,
            qPrintable(QStringLiteral("%1 for %2").arg(dialog.width()).arg(dialog.windowTitle())));
    }

    // A folder typed that does not exist: Qt's own box "Dossier introuvable", titled as its
    // file dialog, was narrower than that title, which the title bar cut to "Choisir le
    // dossier de…lèves — Le Quimbol".
    void fileDialogsWarningHoldsItsTitleWhole()
    {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Le Quimbol"));
        QTemporaryDir dir;
        QFileDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Choisir le dossier des élèves"));
        QtDialogs::prepareFileDialog(dialog, QtDialogs::FileChoice::Folder);
        dialog.setDirectory(dir.path());
        dialog.show();
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("classe"));
        int width = 0;
        int needed = 0;
        QString title;
        QTimer::singleShot(0, &dialog, [&] {
            auto* box = dialog.findChild<QMessageBox*>();
            if (!box)
                return;
            QFont bold = box->font();
            bold.setBold(true);
            title = box->windowTitle() + QStringLiteral(" — Le Quimbol");
            needed = QFontMetrics(bold).horizontalAdvance(title) + 8 * box->fontMetrics().height();
            width = box->width();
            box->accept();
        });
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY2(needed > 0, "no box about the missing folder");
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 for %2").arg(width).arg(title)));
    }
};

// As the program starts: the system's locale French for the dates, before the application.
int main(int argc, char* argv[])
{
    preferFrenchSystemLocale();
    QApplication app(argc, argv);
    TestFileDialog test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filedialog.moc"
