/*
 * Collects Qt's messages in a list from construction to destruction, then replays them through
 * whichever handler was installed before. A fatal message in between ends the process with the
 * French line, so the destructor runs only when start-up succeeded.
 */
#include "DisplayCheck.h"

#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct Held {
    QtMsgType type;
    QString text;
};
QList<Held>* held = nullptr;

void holdOrGiveUp(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", DisplayCheck::noDisplayMessage());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (held)
        held->append({type, text});
}

} // namespace

DisplayCheck::DisplayCheck()
{
    held = new QList<Held>;
    m_previous = qInstallMessageHandler(holdOrGiveUp);
}

DisplayCheck::~DisplayCheck()
{
    // The old handler goes back before the replay: otherwise qt_message_output would hand each
    // message to holdOrGiveUp again.
    qInstallMessageHandler(m_previous);
    const QList<Held> messages = std::move(*held);
    delete held;
    held = nullptr;
    // The application stands: what was said meanwhile was no fatal fault, pass it on.
    const QMessageLogContext context;
    for (const Held& m : messages)
        qt_message_output(m.type, context, m.text);
}

const char* DisplayCheck::noDisplayMessage()
{
    return "Le Quimbol ne peut pas s'ouvrir : aucun écran graphique n'est disponible "
           "(variable DISPLAY vide ?).";
}
