// Arbitrary employee values printed into a fixed template by the card engine: the document keeps
// the template's structure (its groups, tables, rows and cells, the header) and every value reads
// back literally where its placeholder stood, in the body, a table cell and the header alike
// (a line end as a line break within the paragraph or cell, never a new one).
//
// The input is split at 0x1F into the stored bytes (Windows-1251) of the fields the template
// names. A "<" becomes "(": a value that holds a placeholder's text gets that placeholder filled
// as well, by design, so it would not read back as it was stored.
#include "app/model/sostojanie.h"
#include "app/printing/pechat.h"
#include "fuzz/scratch.h"
#include "platform/office/rtf_document.h"
#include "platform/office/rtf_escape.h"
#include "platform/office/rtf_tokens.h"
#include "platform/office/viewer.h"
#include "platform/os/codepage.h"
#include "tables/dbf.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using fuzz_scratch::check;

// The fields of the template, as table, field and the field's width.
struct Pole {
    const char* tablica;
    const char* imja;
    int dlina;
};
const Pole kPolja[] = {
    {"OSNOVA", "FIO", 60},       {"OSNOVA", "OKLAD", 15},   {"PASSPORT", "PASSPORT", 40},
    {"PASSPORT", "ADRESS", 100}, {"TRUD", "D_POST", 10},    {"OBRAZ", "UCHEB", 80},
    {"VOEN", "ZVANIE", 30},      {"DOPOLN", "DOPOLN1", 50},
};

// The template: a header, formatted runs, a table of one row and two cells, a closing paragraph.
const char* const kShablon =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Times New Roman;}}\r\n"
    "{\\header\\pard\\plain\\f0 \\'d4\\'c8\\'ce: <OSNOVA.FIO>\\par}\r\n"
    "\\pard\\plain\\f0 {\\b <OSNOVA.FIO>}, \\'ee\\'ea\\'eb\\'e0\\'e4 {\\i <OSNOVA.OKLAD>}\\par\r\n"
    "\\pard\\plain\\f0 <PASSPORT.PASSPORT>; <PASSPORT.ADRESS>\\par\r\n"
    "\\trowd\\cellx3000\\cellx6000\\pard\\intbl\\plain\\f0 <OBRAZ.UCHEB>\\cell"
    "\\pard\\intbl\\plain\\f0 {\\b <VOEN.ZVANIE>}\\cell\\row\r\n"
    "\\pard\\plain\\f0 <DOPOLN.DOPOLN1> / <TRUD.D_POST>\\par\r\n}";

class NikogoNePokazyvaet : public office::DocumentViewer {
public:
    bool show(const std::string&) override { return true; }
};

// The structure of an RTF text: its braces, the control word that opens each group, the marks
// of tables, rows and cells and the paragraph marks; text and formatting inside a group are left
// out.
std::vector<std::string> struktura(const std::string& rtf)
{
    std::vector<office::rtf::Token> tokeny;
    office::rtf::tokenize(rtf, 0, 1, tokeny, "fuzz.rtf");
    using office::rtf::TokenKind;
    using office::rtf::WordId;
    std::vector<std::string> chasti;
    bool otkryta = false;
    for (const office::rtf::Token& t : tokeny) {
        const std::string_view tekst(rtf.data() + t.offset, t.length);
        if (t.kind == TokenKind::GroupOpen || t.kind == TokenKind::GroupClose) {
            chasti.emplace_back(tekst);
            otkryta = t.kind == TokenKind::GroupOpen;
            continue;
        }
        const bool razmetka =
            t.kind == TokenKind::Word
            && (t.word == WordId::cell || t.word == WordId::row || t.word == WordId::trowd
                || t.word == WordId::cellx || t.word == WordId::intbl || t.word == WordId::par);
        if ((t.kind == TokenKind::Word && otkryta) || razmetka)
            chasti.emplace_back(tekst);
        if (t.kind != TokenKind::LineEnd && t.kind != TokenKind::Delimiter)
            otkryta = false;
    }
    return chasti;
}

// The raw control bytes of an RTF text: a reader ignores CR and LF, any other one breaks it.
std::string upravljajushchieBajty(const std::string& rtf)
{
    std::string bajty;
    for (char c : rtf)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            bajty += c;
    return bajty;
}

std::string zamenitVse(std::string tekst, const std::string& chto, const std::string& na)
{
    for (size_t pos = 0; (pos = tekst.find(chto, pos)) != std::string::npos; pos += na.size())
        tekst.replace(pos, chto.size(), na);
    return tekst;
}

struct Okruzhenie {
    std::string shablon;
    NikogoNePokazyvaet prosmotr;
};

const Okruzhenie& okruzhenie()
{
    static const Okruzhenie& o = *new Okruzhenie([] {
        Okruzhenie o;
        const std::string& papka = fuzz_scratch::folder();
        std::filesystem::create_directories(papka + "Vyvod");
        o.shablon = fuzz_scratch::file("shablon.rtf", kShablon);
        return o;
    }());
    return o;
}

// A table of the template with the code and the fields the template names from it; one record.
app::Tablica tablica(const char* imja, const std::vector<std::string>& znachenija)
{
    std::string spisok = "KOD%C(6)";
    for (const Pole& p : kPolja)
        if (std::string(p.tablica) == imja)
            spisok += std::string(p.imja) + "%C(" + std::to_string(p.dlina) + ")";
    const std::string put = fuzz_scratch::folder() + imja + ".dbf";
    tables::sozdanieBazy(put, spisok, 0);
    app::Tablica t = app::prochitannajaTablica(put);
    t.dobavlenieZapisi();
    t.izmeneniePolja(1, "KOD", "1");
    for (size_t i = 0; i < std::size(kPolja); ++i)
        if (std::string(kPolja[i].tablica) == imja)
            t.izmeneniePolja(1, kPolja[i].imja, znachenija[i]);
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Okruzhenie& o = okruzhenie();
    std::string vhod(reinterpret_cast<const char*>(data), size);
    for (char& c : vhod)
        if (c == '<')
            c = '(';
    std::vector<std::string> znachenija(std::size(kPolja));
    for (size_t i = 0, pos = 0; i < znachenija.size() && pos <= vhod.size(); ++i) {
        const size_t konec = std::min(vhod.find('\x1f', pos), vhod.size());
        znachenija[i] = os::cp1251ToUtf8(vhod.substr(pos, konec - pos));
        pos = konec + 1;
    }

    app::Sostojanie s;
    s.papkaProgrammy = fuzz_scratch::folder();
    s.konfig.konfigVyvod = fuzz_scratch::folder() + "Vyvod/";
    s.sohranjatDokumenty = false;  // one output file, replaced by every input
    s.prosmotrDokumentov = const_cast<NikogoNePokazyvaet*>(&o.prosmotr);
    s.tablOsnova = tablica("OSNOVA", znachenija);
    s.tablPassport = tablica("PASSPORT", znachenija);
    s.tablTrud = tablica("TRUD", znachenija);
    s.tablObraz = tablica("OBRAZ", znachenija);
    s.tablVoen = tablica("VOEN", znachenija);
    s.tablDopoln = tablica("DOPOLN", znachenija);
    s.tablSemja = tablica("SEMJA", znachenija);

    const std::string put = app::pechatSotrudnika(s, o.shablon, "", 1);
    check(!put.empty());
    const office::RtfDocument dokument = office::RtfDocument::open(put);

    // The structure is the template's.
    check(struktura(dokument.bytes()) == struktura(kShablon));
    check(upravljajushchieBajty(dokument.bytes()) == upravljajushchieBajty(kShablon));
    check(dokument.tableCount() == 1 && dokument.rowCount(1) == 1 && dokument.cellCount(1, 1) == 2);

    // Each value reads back as the table holds it, where its placeholder stood: its tabs as tabs,
    // its line ends as line marks, its other control characters gone.
    auto vTablice = [&](size_t i) {
        const app::Tablica* t = kPolja[i].tablica == std::string("OSNOVA")     ? &s.tablOsnova
                                : kPolja[i].tablica == std::string("PASSPORT") ? &s.tablPassport
                                : kPolja[i].tablica == std::string("TRUD")     ? &s.tablTrud
                                : kPolja[i].tablica == std::string("OBRAZ")    ? &s.tablObraz
                                : kPolja[i].tablica == std::string("VOEN")     ? &s.tablVoen
                                                                               : &s.tablDopoln;
        return office::rtf::textAsInserted(app::znachenie(*t, 1, kPolja[i].imja));
    };
    std::string ozhidaetsja = office::RtfDocument::fromBytes(kShablon, "shablon.rtf").text();
    for (size_t i = 0; i < std::size(kPolja); ++i)
        ozhidaetsja = zamenitVse(ozhidaetsja,
                                 "<" + std::string(kPolja[i].tablica) + "." + kPolja[i].imja + ">",
                                 vTablice(i));
    check(dokument.text() == ozhidaetsja);
    check(dokument.cellText(1, 1, 1) == vTablice(5));
    check(dokument.cellText(1, 1, 2) == vTablice(6));
    return 0;
}
