#include "GuidePages.h"

#include <QFile>

// In the global namespace, as the resource's own function is.
static void loadGuide()
{
    // The pages live in a static library: the linker keeps them only when asked.
    Q_INIT_RESOURCE(guide);
}

QString GuidePages::folder()
{
    loadGuide();
    return QStringLiteral(":/guide");
}

QList<GuidePages::Entry> GuidePages::contents()
{
    QFile list(folder() + QStringLiteral("/sommaire.txt"));
    QList<Entry> entries;
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    for (const QString& line : QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts))
        if (const qsizetype tab = line.indexOf(u'\t'); tab > 0)
            entries.append({line.left(tab), line.mid(tab + 1)});
    return entries;
}
