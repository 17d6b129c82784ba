/*
 * Gives the printing tests a program folder in a temporary directory, with RTF templates built in
 * memory. rtf and rtfTablica build template text and pass user text through ekranirovanie, so
 * backslashes, braces and non-ASCII letters stay intact in RTF. The Pechat constructor points the
 * state at that folder, creates the templates and output folders, and loads every table empty
 * through tablica. Tests then refill tables with tablica, write templates with shablon, print, and
 * read the result back with tekst.
 */
#include "tests/app/printing/pechat_fixture.h"

#include "platform/office/rtf_document.h"
#include "platform/os/codepage.h"
#include "platform/os/files.h"

#include <filesystem>

namespace pechat_test {

// Each order table's field list comes from fixture::poljaKomplekta under that table's name.
const std::string kZhurDok = fixture::poljaKomplekta("ZhurDok"),
                  kPriem = fixture::poljaKomplekta("Priem"),
                  kUvol = fixture::poljaKomplekta("Uvol"),
                  kOtpusk = fixture::poljaKomplekta("Otpusk"),
                  kKomand = fixture::poljaKomplekta("Komand");

namespace {

std::string ekranirovanie(const std::string& tekst)
{
    std::string out;
    for (size_t i = 0; i < tekst.size();) {
        const char32_t c = os::nextCodePoint(tekst, i);
        if (c == '\\' || c == '{' || c == '}')
            out += std::string("\\") + static_cast<char>(c);
        else if (c < 0x80)
            out += static_cast<char>(c);
        else
            out +=
                "\\u"
                + std::to_string(c < 0x8000 ? static_cast<int>(c) : static_cast<int>(c) - 0x10000)
                + "?";
    }
    return out;
}

// Opens the document group and leaves it open for rtf to close. Declares Windows-1251 and a
// Cyrillic Times New Roman, an A4 page and margins in twips, and 24 half-points, which is 12-point
// text.
const char* const kZagolovok =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}\r\n"
    "\\paperw11906\\paperh16838\\margl1134\\margr850\\margt1134\\margb1134\\sectd\\pard\\plain\\f0"
    "\\fs24\r\n";

}  // namespace

// Paragraphs are escaped, but posle is added as it stands so it can carry markup such as
// rtfTablica's; the final brace closes the group the header opened.
std::string rtf(const std::vector<std::string>& abzacy, const std::string& posle)
{
    std::string out = kZagolovok;
    for (const std::string& abzac : abzacy)
        out += ekranirovanie(abzac) + "\\par\r\n";
    return out + posle + "}";
}

// Cell right edges step by 2000 twips starting at 2000, so a three-cell row ends its cells at
// 2000, 4000 and 6000. The closing plain paragraph keeps a following table separate from this one.
std::string rtfTablica(const std::vector<std::vector<std::string>>& stroki)
{
    std::string out;
    for (const auto& stroka : stroki) {
        std::string opredelenie = "\\trowd\\trgaph108";
        for (size_t c = 1; c <= stroka.size(); ++c)
            opredelenie += "\\clbrdrb\\brdrs\\cellx" + std::to_string(2000 * c);
        out += opredelenie + "\\pard\\plain\\intbl\\f0\\fs24 ";
        for (const std::string& yachejka : stroka)
            out += ekranirovanie(yachejka) + "\\cell ";
        out += opredelenie + "\\row\r\n";
    }
    return out + "\\pard\\plain\\f0\\fs24\\par\r\n";
}

Pechat::Pechat()
{
    s.papkaProgrammy = papka.path();
    s.konfig.konfigDok = "Shablony/";
    s.konfig.konfigVyvod = "Vyhod";
    s.prosmotrDokumentov = &prosmotr;
    // Both folders must exist, because shablon writes into Shablony and printed documents are
    // saved into Vyhod.
    std::filesystem::create_directory(papka / "Shablony");
    std::filesystem::create_directory(papka / "Vyhod");
    for (auto [t, polja] : {std::pair{&s.tablOsnova, fixture::kOsnova},
                            {&s.tablOtdel, fixture::kOtdel},
                            {&s.tablDolzh, fixture::kDolzh},
                            {&s.tablSemja, fixture::kSemja},
                            {&s.tablTrud, fixture::kTrud},
                            {&s.tablPassport, fixture::kPassport},
                            {&s.tablObraz, fixture::kObraz},
                            {&s.tablVoen, fixture::kVoen},
                            {&s.tablDopoln, fixture::kDopoln},
                            {&s.tablTipDok, fixture::kTipDok},
                            {&s.tablKonstanty, fixture::kKonstanty},
                            {&s.tablPechat, fixture::kPechat},
                            {&zhurDok, kZhurDok},
                            {&priem, kPriem},
                            {&komand, kKomand},
                            {&uvol, kUvol},
                            {&otpusk, kOtpusk}})
        tablica(*t, polja, {});
}

// Every call rewrites the same tablica.dbf and then loads it, so an empty zapisi gives a table
// with its fields and no records.
void Pechat::tablica(app::Tablica& t, const std::string& polja, const std::vector<Zapis>& zapisi)
{
    const std::string put = papka / "tablica.dbf";
    writeTableByName(put, polja, zapisi);
    app::zagruzkaTablicy(t, put);
}

std::string Pechat::shablon(const std::string& imja, const std::string& soderzhimoe)
{
    const std::string put = papka / ("Shablony/" + imja);
    os::writeFileAtomically(put, soderzhimoe);
    return put;
}

std::string Pechat::tekst(const std::string& put)
{
    return office::RtfDocument::open(put).text();
}

}  // namespace pechat_test
