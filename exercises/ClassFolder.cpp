/*
 * Lists a class folder one level deep and reads the files found there, through POSIX calls on raw
 * byte names. scan() makes an entry for a program file or for what stands in its place, with a
 * reason in skipped when it must not be read; scanPupil() does the same for a pupil's folder.
 * load() later takes one entry, and examines the file again once opened, because the folder may
 * have changed in between. holds() and writeRefusal() serve the writing side, which must keep its
 * output out of this folder.
 */
#include "ClassFolder.h"

#include "ProgramFormat.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ClassFolder", text);
}

// The name is lowered before the comparison but the extension is not, so ProgramFormat::Extension
// has to be in lower case. Working on bytes lets a name that is not UTF-8 match too.
bool isProgramName(const QByteArray& name)
{
    // ".quimbol" alone too: a hidden file or folder named so stands where a program would.
    return name.toLower().endsWith(
        QByteArray(ProgramFormat::Extension.data(), ProgramFormat::Extension.size()));
}

// The entries of a folder, "." and ".." left out; nullopt when it cannot be listed.
std::optional<QList<QByteArray>> namesIn(const QByteArray& folder)
{
    // A failure to open is kept apart from an empty list: scanPupil() reports the first as an
    // unreadable folder and the second as a pupil who handed nothing in.
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return std::nullopt;
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        // Copied at once, since the next readdir() may overwrite the entry.
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    return names;
}

// Resolves links, "." and ".." to an absolute path. On failure errno is left as realpath() set it,
// and kindOf() reads it to choose its message.
std::optional<QByteArray> realPath(const QByteArray& path)
{
    char resolved[PATH_MAX];
    if (!::realpath(path.constData(), resolved))
        return std::nullopt;
    return QByteArray(resolved);
}

// What an entry is once its links are followed, or why it cannot be reached.
struct Kind {
    bool folder = false;
    QString skipped;
};

// Links are followed only inside the class folder: a pupil's link to the teacher's own
// files, or to a whole disk, is not read.
Kind kindOf(const QByteArray& path, const QByteArray& root)
{
    struct stat status {};
    // lstat() looks at the link itself, where stat() would already have followed it and hidden
    // that there was one.
    if (::lstat(path.constData(), &status) != 0)
        return {false, tr("Fichier introuvable : il a disparu pendant la lecture du dossier.")};
    if (S_ISLNK(status.st_mode)) {
        // Cleared so that the ELOOP test below cannot pick up an error from an earlier call.
        errno = 0;
        const std::optional<QByteArray> target = realPath(path);
        if (!target)
            return {false, errno == ELOOP ? tr("Lien qui tourne en rond : il ne mène à aucun "
                                               "fichier.")
                                          : tr("Lien vers un fichier qui n'existe pas.")};
        // The slash keeps a sibling out: with root /srv/classe, the target /srv/classe2/a has the
        // same beginning but is not inside. A link to the root itself is refused as well, so the
        // scan cannot re-enter it. The root passed in must already be resolved, or targets inside
        // it would not match.
        if (!target->startsWith(root + '/'))
            return {false, tr("Lien vers un fichier hors du dossier de la classe : pas lu.")};
        // Replaces the link's status with its target's, so the tests below judge what the link
        // leads to.
        if (::stat(path.constData(), &status) != 0)
            return {false, tr("Lien vers un fichier qui n'existe pas.")};
    }
    // A folder is reported without a reason; the callers decide whether to enter it or to refuse
    // it.
    if (S_ISDIR(status.st_mode))
        return {true, {}};
    if (S_ISFIFO(status.st_mode))
        return {false, tr("Tube nommé (FIFO), pas un fichier : pas lu.")};
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return {false, tr("Périphérique, pas un fichier : pas lu.")};
    if (!S_ISREG(status.st_mode))
        return {false, tr("Ce n'est pas un fichier ordinaire : pas lu.")};
    // A file of exactly MaxFileSize is accepted; one byte more is refused.
    if (status.st_size > ProgramFormat::MaxFileSize)
        return {false, tr("Plus de 10 Mio : trop gros pour un programme, pas lu.")};
    return {};
}

// The raw path is kept beside its decoded form: load() opens the first, and the second, where
// invalid bytes are replaced, might not name the file any more.
ClassFolder::Entry entryOf(const QByteArray& path, const QByteArray& name,
                           const QString& pupilFolder)
{
    ClassFolder::Entry entry;
    entry.nativePath = path;
    entry.path = QString::fromUtf8(path);
    entry.fileName = QString::fromUtf8(name);
    entry.pupilFolder = pupilFolder;
    return entry;
}

// A pupil's folder: its program files, and a row for what stands where one was expected.
void scanPupil(const QByteArray& folder, const QByteArray& root, const QString& pupil,
               QList<ClassFolder::Entry>& entries)
{
    const std::optional<QList<QByteArray>> names = namesIn(folder);
    if (!names) {
        // There is no file to name, so the entry carries the folder's own path and an empty file
        // name.
        ClassFolder::Entry entry = entryOf(folder, {}, pupil);
        entry.skipped = tr("Dossier illisible : le compte de l'enseignant n'a pas le droit de "
                           "l'ouvrir.");
        entries << entry;
        return;
    }
    // Remembered because entries is shared by all pupils: an unchanged size after the loop means
    // this pupil added no row.
    const qsizetype before = entries.size();
    for (const QByteArray& name : *names) {
        if (name.startsWith('.') && !isProgramName(name))
            continue;
        const QByteArray path = folder + '/' + name;
        const Kind kind = kindOf(path, root);
        // A subfolder gets a row even if its name is not a program's, so that work placed too deep
        // is pointed out instead of vanishing. Any other entry not named as a program is passed
        // over, whatever kindOf() said of it.
        if (kind.folder) {
            ClassFolder::Entry entry = entryOf(path, name, pupil);
            entry.skipped = isProgramName(name)
                                ? tr("Dossier nommé comme un programme : pas lu.")
                                : tr("Dossier dans le dossier d'un élève : pas lu (un seul "
                                     "niveau de dossiers est lu).");
            entries << entry;
        } else if (isProgramName(name)) {
            ClassFolder::Entry entry = entryOf(path, name, pupil);
            entry.skipped = kind.skipped;
            entries << entry;
        }
    }
    // A folder with nothing but notes.txt ends here and counts as empty; one with a subfolder does
    // not, since that has its own row.
    if (entries.size() == before) {
        ClassFolder::Entry entry = entryOf(folder, {}, pupil);
        entry.empty = true;
        entries << entry;
    }
}

} // namespace

QList<ClassFolder::Entry> ClassFolder::scan(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    // Link targets come out of realPath() fully resolved, so the root they are compared with must
    // be too. If it cannot be resolved, the name as given is used.
    const QByteArray root = realPath(native).value_or(native);
    QList<Entry> entries;
    const std::optional<QList<QByteArray>> names = namesIn(native);
    // A class folder that cannot be listed gives no entries, the same result as one without
    // programs.
    if (!names)
        return entries;
    for (const QByteArray& name : *names) {
        if (name.startsWith('.') && !isProgramName(name))
            continue;
        const QByteArray path = native + '/' + name;
        const Kind kind = kindOf(path, root);
        // A folder named like a program is not entered, and falls to the branch below for its
        // reason. A link to a folder inside the class folder is entered like a real one, since
        // kindOf() has followed it.
        if (kind.folder && !isProgramName(name)) {
            scanPupil(path, root, QString::fromUtf8(name), entries);
        } else if (isProgramName(name)) {
            Entry entry = entryOf(path, name, {});
            entry.skipped =
                kind.folder ? tr("Dossier nommé comme un programme : pas lu.") : kind.skipped;
            entries << entry;
        }
    }
    return entries;
}

ClassFolder::Loaded ClassFolder::load(const Entry& entry)
{
    Loaded loaded;
    // The reason found by scan() becomes the error, and the entry is never opened.
    if (!entry.skipped.isEmpty()) {
        loaded.error = entry.skipped;
        return loaded;
    }
    // Opened without waiting, and looked at once open: a pipe put in the file's place
    // since the folder was listed would otherwise hold the check for good.
    const int fd = ::open(entry.nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        loaded.error = errno == EACCES
                           ? tr("Fichier illisible : le compte de l'enseignant n'a pas le "
                                "droit de le lire.")
                           : tr("Fichier illisible : il ne peut pas être ouvert.");
        return loaded;
    }
    // fstat() on the descriptor describes the very file that was opened, whatever the path names
    // by now.
    struct stat status {};
    QFile file;
    // QFile takes over the descriptor once its open() succeeds, hence the close by hand in this
    // branch.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        loaded.error = tr("Ce n'est pas un fichier ordinaire : pas lu.");
        return loaded;
    }
    // From here the descriptor belongs to file, whose destructor closes it on every return.
    if (status.st_size > ProgramFormat::MaxFileSize) {
        loaded.error = tr("Plus de 10 Mio : trop gros pour un programme, pas lu.");
        return loaded;
    }
    loaded.modified = QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec);
    // One byte beyond the limit, so that a file grown since is still refused by the reader.
    loaded.bytes = file.read(ProgramFormat::MaxFileSize + 1);
    return loaded;
}

bool ClassFolder::holds(const QString& folder, const QString& path)
{
    // canonicalFilePath() is empty for a path that does not exist. The file to write may not exist
    // yet, so its parent folder is resolved instead: for /srv/classe/x/a.csv, /srv/classe/x is
    // compared with /srv/classe. If either side cannot be resolved, the answer is false.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (root.isEmpty() || parent.isEmpty())
        return false;
    return parent == root || parent.startsWith(root + u'/');
}

QString ClassFolder::writeRefusal(const QString& path)
{
    return QCoreApplication::translate("ClassFolder", "Le fichier « %1 » irait dans le dossier "
                                                      "des élèves : choisissez-le ailleurs.")
        .arg(path);
}
