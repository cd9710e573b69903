// Placeholder until the editor window is built.
#include "FrmSaisie.h"

#include "ProgramTree.h"

#include <QCloseEvent>

struct FrmSaisie::Private {
    ProgramTree tree;
    QString caption;
    QString tag;
};

FrmSaisie::FrmSaisie(Procedures&, QWidget* parent) : QWidget(parent), d(new Private) {}
FrmSaisie::~FrmSaisie() { delete d; }
ProgramTree& FrmSaisie::tree() { return d->tree; }
QString FrmSaisie::Caption() const { return d->caption; }
void FrmSaisie::setCaption(const QString& caption) { d->caption = caption; setWindowTitle(caption); }
QString FrmSaisie::Tag() const { return d->tag; }
void FrmSaisie::setTag(const QString& tag) { d->tag = tag; }
void FrmSaisie::setWidthTwips(int) {}
void FrmSaisie::disableInitialisations() {}
void FrmSaisie::addProcedureButton(int, const QString&) {}
void FrmSaisie::renameProcedureButton(int, const QString&) {}
Placement FrmSaisie::placement() const { return {"Hasard", "Hasard", "Hasard"}; }
void FrmSaisie::setRunningNode(ProgramNode*) {}
void FrmSaisie::closeEvent(QCloseEvent* event) { event->ignore(); }
