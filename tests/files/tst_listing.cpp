/*
 * Checks the plain-text listing of a workspace against texts written out by hand. The local helper
 * turns lines of editor text into a tree and captures it as data, so the listing is tested without
 * a window. One slot covers nested blocks and calls, the other the start-up workspace. QCOMPARE
 * compares whole strings, so a wrong indent, a missing blank line between procedures or a missing
 * last newline fails too.
 */
#include "ProgramListing.h"
#include "ProgramText.h"
#include "ProgramTree.h"
#include "WorkspaceData.h"

#include <QtTest>

namespace {

// The tree lives only for this call. What leaves is the captured ProcedureData, returned by value,
// so several procedures can be built one after another and put into the same workspace.
ProcedureData procedure(const QString& name, const QStringList& lines)
{
    ProgramTree tree;
    build(tree, lines);
    return capture(tree, name);
}

} // namespace

class TestListing : public QObject {
    Q_OBJECT
private slots:
    void nestedBlocksAndCallsReadAsTheTreeShowsThem();
    void freshWorkspaceIsTheMainProgramAlone();
};

// Blocks within blocks, a call in the main program and one in a procedure, and a procedure
// whose name reads like a node: every line says what the editor shows, one level further
// in for each level of the tree, each procedure under its own name.
void TestListing::nestedBlocksAndCallsReadAsTheTreeShowsThem()
{
    WorkspaceData workspace = startUpWorkspace();
    // Slot 0 of the start-up workspace is the main program, so it is replaced, while the
    // procedures after it are appended. Two spaces of input make one level, and the listing uses
    // four below DEBUT: "[P1|1] Carré", 6 spaces in, comes out at 8 + 2 * 6 = 20 spaces and
    // without its bracketed key.
    workspace.procedures[0] = procedure(
        "Programme Principal",
        {"TQ NON Devant Tresor", "  SI Devant Mur OU Sur Marque", "    ALORS", "      [P1|1] Carré",
         "      A Droite", "    SINON", "      Avancer", "    FIN SI", "  FIN TQ", "[P2|2] FIN"});
    workspace.procedures << procedure("Carré", {"TQ NON Devant Mur", "  Avancer", "  FIN TQ",
                                                "[P2|1] FIN", "Deposer Marque"})
                         << procedure("FIN", {});

    const QString expected = QStringLiteral("Programme Principal\n"
                                            "    DEBUT\n"
                                            "        TQ NON Devant Tresor\n"
                                            "            SI Devant Mur OU Sur Marque\n"
                                            "                ALORS\n"
                                            "                    Carré\n"
                                            "                    A Droite\n"
                                            "                SINON\n"
                                            "                    Avancer\n"
                                            "                FIN SI\n"
                                            "            FIN TQ\n"
                                            "        FIN\n"
                                            "    FIN\n"
                                            "\n"
                                            "Carré\n"
                                            "    DEBUT\n"
                                            "        TQ NON Devant Mur\n"
                                            "            Avancer\n"
                                            "            FIN TQ\n"
                                            "        FIN\n"
                                            "        Deposer Marque\n"
                                            "    FIN\n"
                                            "\n"
                                            "FIN\n"
                                            "    DEBUT\n"
                                            "    FIN\n");
    QCOMPARE(ProgramListing::text(workspace), expected);
    // lines() gives one procedure without newlines or a separating blank line. Here the first
    // "FIN" is the procedure's name at column 0 and the last one its closing node, one level in.
    QCOMPARE(ProgramListing::lines(workspace.procedures[2]),
             (QStringList{"FIN", "    DEBUT", "    FIN"}));
}

void TestListing::freshWorkspaceIsTheMainProgramAlone()
{
    QCOMPARE(ProgramListing::text(startUpWorkspace()),
             QStringLiteral("Programme Principal\n    DEBUT\n    FIN\n"));
}

QTEST_GUILESS_MAIN(TestListing)
#include "tst_listing.moc"
