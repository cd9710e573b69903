// Placeholder until the execution window is built.
#include "FrmExec.h"

#include <QCloseEvent>

struct FrmExec::Private {};

FrmExec::FrmExec(Procedures&, Random&, Dialogs&, std::function<Placement()>, QWidget* parent)
    : QWidget(parent), d(new Private)
{
    setWindowTitle(QStringLiteral("Le Quimbol -- Execution"));
}
FrmExec::~FrmExec() { delete d; }
bool FrmExec::runInProgress() const { return false; }
void FrmExec::stop() {}
void FrmExec::closeEvent(QCloseEvent* event) { event->accept(); }
