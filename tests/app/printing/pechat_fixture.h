#pragma once
// A shared state for the printers without windows: every table of a program folder in memory,
// filled per test, templates written into the templates folder, documents saved in the output
// folder, a viewer that records what it is asked to show and the scripted dialog service.
#include "app/model/sostojanie.h"
#include "platform/vcl/scripted_dialogs.h"
#include "tests/app/main/fixture.h"
#include "tests/office/office_test_support.h"

#include <string>
#include <vector>

namespace pechat_test {

using fixture::Zapis;

// Field lists of the order tables as the installation kit ships them.
extern const std::string kZhurDok, kPriem, kUvol, kOtpusk, kKomand;

// An RTF template of the paragraphs (UTF-8, written as \u escapes), Cyrillic fonts declared.
std::string rtf(const std::vector<std::string>& abzacy, const std::string& posle = "");
// An RTF table of the rows (each cell given) as top-level rows, followed by a paragraph.
std::string rtfTablica(const std::vector<std::vector<std::string>>& stroki);

struct Pechat {
    TempFolder papka;
    app::Sostojanie s;
    office_test::RecordingViewer prosmotr;
    ScriptedDialogs dialogi;
    ScopedDialogService podmena{dialogi};
    app::Tablica zhurDok, priem, komand, uvol, otpusk;

    // Every table empty with its fields; templates folder "Shablony/", output folder "Vyhod/",
    // both relative to the program folder, as a hand-edited config.ini may give them.
    Pechat();

    // Fills one table with the records.
    void tablica(app::Tablica& t, const std::string& polja, const std::vector<Zapis>& zapisi);
    // Writes a template into the templates folder and returns its full path.
    std::string shablon(const std::string& imja, const std::string& soderzhimoe);
    // A file of the output folder.
    std::string vyvod(const std::string& imja) const { return papka / ("Vyhod/" + imja); }
    // The text of a saved document, its paragraphs one per line.
    static std::string tekst(const std::string& put);
};

}  // namespace pechat_test
