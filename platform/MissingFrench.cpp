/*
 * Searches a short table for an entry whose context and source text both match, and returns a null
 * string when there is none, which makes Qt ask the next installed translator and at last keep the
 * source text.
 */
#include "MissingFrench.h"

#include <cstring>

namespace {

struct Row {
    const char* context;
    const char* source;
    const char* french;
};

const Row rows[] = {
    {"QAbstractFileIconProvider", "Folder", "Dossier"},
    {"QAbstractFileIconProvider", "Drive", "Lecteur"},
    {"QAbstractFileIconProvider", "File", "Fichier"},
    {"QAbstractFileIconProvider", "%1 File", "Fichier %1"},
};

} // namespace

QString MissingFrench::translate(const char* context, const char* sourceText, const char*,
                                 int) const
{
    if (!context || !sourceText)
        return {};
    for (const Row& row : rows) {
        if (std::strcmp(context, row.context) == 0 && std::strcmp(sourceText, row.source) == 0)
            return QString::fromUtf8(row.french);
    }
    return {};
}
