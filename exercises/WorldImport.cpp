/*
 * Loads a world file, chooses the converter by the file's extension and, for a text world, joins
 * the companion goal file to it. Each failure on the way comes back as a message without an
 * exercise. A separate helper turns an HTML description into plain paragraphs.
 */
#include "WorldImport.h"

#include "ImportedWorld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A world file is small; a bigger one is no world.
constexpr qint64 maxBytes = 4 * 1024 * 1024;

// Writes `error` only on failure; the size is checked before the bytes are brought into memory.
std::optional<QByteArray> readAll(const QString& path, QString& error)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        error = ImportedWorld::tr("Le monde « %1 » ne peut pas être lu.")
                    .arg(QFileInfo(path).fileName());
        return std::nullopt;
    }
    if (file.size() > maxBytes) {
        error = ImportedWorld::tr("« %1 » est trop gros pour être un monde.")
                    .arg(QFileInfo(path).fileName());
        return std::nullopt;
    }
    return file.readAll();
}

} // namespace

QString WorldImport::endFileOf(const QString& path)
{
    const QFileInfo info(path);
    // Only the last extension is dropped: "a.b.w" gives "a.b_end.w".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_end.w"));
}

WorldImport::Result WorldImport::importFile(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    QString error;
    if (suffix != QLatin1String("json") && suffix != QLatin1String("w"))
        return {std::nullopt, ImportedWorld::tr("« %1 » : un monde est un fichier .json ou .w.")
                                  .arg(info.fileName())};
    const std::optional<QByteArray> bytes = readAll(path, error);
    if (!bytes)
        return {std::nullopt, error};
    if (suffix == QLatin1String("json"))
        return fromJson(*bytes, info.completeBaseName());
    std::optional<QString> end;
    // A missing companion leaves `end` unset, but one that exists and cannot be read refuses the
    // whole import.
    if (const QString endPath = endFileOf(path); QFileInfo::exists(endPath)) {
        const std::optional<QByteArray> endBytes = readAll(endPath, error);
        if (!endBytes)
            return {std::nullopt, error};
        end = QString::fromUtf8(*endBytes);
    }
    return fromText(QString::fromUtf8(*bytes), end, info.completeBaseName());
}

QString WorldImport::plainText(const QString& html)
{
    QString text = html;
    // Line breaks where blocks end; then no tag at all.
    text.replace(QRegularExpression(QStringLiteral("<\\s*br\\s*/?>"),
                                    QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("\n"));
    text.replace(QRegularExpression(QStringLiteral("<\\s*/\\s*(p|div|h[1-6]|li|ul|ol|pre)\\s*>"),
                                    QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("\n\n"));
    // Tags go before the entities are read: "&lt;b&gt;" must end as the visible text "<b>", not
    // vanish as a tag.
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // "&amp;" stays last, so that "&amp;lt;" gives "&lt;" and is not read a second time into "<".
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"},   {"&gt;", ">"},   {"&quot;", "\""}, {"&#39;", "'"},
        {"&apos;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        text.replace(QLatin1String(entity), QString::fromUtf8(character));
    // Spaces and lines as a person would write them: one space, paragraphs one empty line apart.
    QStringList paragraphs;
    // Only an empty line parts paragraphs: "a<br>b" becomes "a b", while "a<br><br>b" becomes two
    // paragraphs.
    for (const QString& block : text.split(QRegularExpression(QStringLiteral("\\n\\s*\\n")))) {
        const QString simple = block.simplified();
        if (!simple.isEmpty())
            paragraphs << simple;
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}
