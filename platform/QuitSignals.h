#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT turned into a signal of the event loop: the handler only
// writes the signal's number to a pipe, which the loop reads, so that the program can end
// as cleanly as by "Quitter" (work kept, exit status 0) instead of at once.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

signals:
    void received(int signal);

private:
    void readPipe();
    QSocketNotifier* m_notifier = nullptr;
};
