#include "French.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QTemporaryDir>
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
};

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
