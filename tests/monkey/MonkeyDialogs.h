#pragma once

#include "Dialogs.h"

#include <QEventLoop>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// Dialogs for the monkey. An input box answers at once with what `answer` draws. A message
// box stays open, as a modal box does, running its own event loop until dismiss(); when
// nobody could answer it (`canWait` false) it closes at once.
class MonkeyDialogs final : public Dialogs {
public:
    std::function<QString()> answer;
    std::function<bool()> canWait;
    QStringList messages;
    int inputs = 0;

    void message(const QString& text) override
    {
        messages.append(text);
        if (!canWait || !canWait())
            return;
        QEventLoop loop;
        m_open.push_back(&loop);
        loop.exec();
        m_open.pop_back();
    }
    QString input(const QString&, const QString&) override
    {
        ++inputs;
        return answer ? answer() : QString();
    }

    // The file operations the monkey learns give their answers here, at once: a file
    // dialog never waits. `path` is what the open dialog gives, `savePath` the save
    // dialog.
    Answer reply = Answer::Non;
    QString path;
    QString savePath;
    int questions = 0;
    int saveDialogs = 0;
    QString lastQuestion;
    // Called once, while the next question is up: the system ends the program then, and
    // the box, its loop ended, gives what a closed box gives.
    std::function<void()> duringQuestion;
    Answer question(const QString& text) override
    {
        ++questions;
        lastQuestion = text;
        if (duringQuestion) {
            std::exchange(duringQuestion, {})();
            return Answer::Annuler;
        }
        return reply;
    }
    QString openFileName() override { return path; }
    QString saveFileName() override
    {
        ++saveDialogs;
        return savePath;
    }

    // The teacher's folder of pupils' files, and where a PDF goes.
    QString folder;
    QString documentPath;
    QString folderName(const QString&) override { return folder; }
    QString saveDocumentName(const QString&, const QString&, const QString&) override
    {
        return documentPath;
    }

    bool messageOpen() const { return !m_open.empty(); }
    // The learner presses OK on the box shown last.
    void dismiss()
    {
        if (!m_open.empty())
            m_open.back()->quit();
    }

private:
    std::vector<QEventLoop*> m_open;
};
