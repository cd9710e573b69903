/*
 * Lays results out as CSV bytes and puts them in a file the teacher chooses. write() asks
 * ClassColumns for the cells in their spreadsheet form and hands them to table(), which escapes
 * the fields, joins them and encodes the text. exportTo() receives bytes already built, settles
 * the path, checks it against the class folder and then calls save(). Errors come back as a text,
 * empty meaning success, and exportTo() shows them through Dialogs.
 */
#include "ClassCsv.h"

#include "ClassColumns.h"
#include "ClassFolder.h"
#include "Dialogs.h"
#include "PupilResult.h"
#include "SaveFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

namespace {

// A field is quoted when it holds what would end it; a file name or a message that starts
// like a formula is kept as text, so that opening the table never computes anything a
// pupil's file name brought in.
QString field(const QString& text)
{
    QString value = text;
    // The apostrophe goes in before the quoting, so that it ends up inside the quotes. The text
    // =1;"a" first becomes '=1;"a" and then "'=1;""a""", with inner quotes doubled.
    if (!value.isEmpty() && QStringLiteral("=+-@\t\r").contains(value.front()))
        value.prepend(u'\'');
    if (value.contains(u';') || value.contains(u'"') || value.contains(u'\n') ||
        value.contains(u'\r'))
        value = u'"' + value.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return value;
}

// Header cells pass through field() as well, and the last line of the table also ends with CR LF.
void addLine(QString& out, const QStringList& fields)
{
    QStringList quoted;
    for (const QString& text : fields)
        quoted << field(text);
    out += quoted.join(u';') + QStringLiteral("\r\n");
}

} // namespace

QByteArray ClassCsv::table(const QStringList& header, const QList<QStringList>& lines)
{
    QString out;
    addLine(out, header);
    for (const QStringList& line : lines)
        addLine(out, line);
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

QByteArray ClassCsv::write(const QList<PupilResult>& results, const QString& exerciseTitle)
{
    using Column = ClassColumns::Column;
    const QList<Column>& columns = ClassColumns::csv();
    QList<QStringList> lines;
    for (const PupilResult& result : results) {
        QStringList fields;
        // A title given by the caller fills the Exercice column of all rows; with an empty one,
        // the title stored in the result is used.
        for (Column column : columns)
            fields << (column == Column::Exercice && !exerciseTitle.isEmpty()
                           ? exerciseTitle
                           : ClassColumns::text(result, column, true));
        lines << fields;
    }
    return table(ClassColumns::headings(columns), lines);
}

QString ClassCsv::save(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and puts it in place at commit(). A failed open, a
    // short write or a failed commit ends the chain, and the destructor then discards what was
    // written.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    return QCoreApplication::translate("ClassCsv", "Le tableau n'a pas été écrit dans « %1 » : %2.")
        .arg(QDir::toNativeSeparators(path), whySaveFailed(path));
}

void ClassCsv::exportTo(Dialogs& dialogs, const QString& suggested, const QByteArray& bytes,
                        const QString& classFolder)
{
    QString path = dialogs.saveDocumentName(
        QCoreApplication::translate("ClassCsv", "Exporter en CSV"),
        QCoreApplication::translate("ClassCsv", "Tableaux CSV (*.csv)"), suggested);
    if (path.isEmpty())
        return;
    // The extension is added before the folder test, so the path tested is the path written.
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    if (ClassFolder::holds(classFolder, path)) {
        dialogs.message(ClassFolder::writeRefusal(path));
        return;
    }
    if (const QString error = save(path, bytes); !error.isEmpty())
        dialogs.message(error);
}
