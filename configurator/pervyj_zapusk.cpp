/*
 * Checks the program folder P, writes config.ini with paths under it, then sets the FAIL field of
 * the first three records of Pechat to the template paths and saves the table. Each refusal writes
 * one message line and returns kOshibka. config.ini is written before Pechat is examined, so it
 * stays written when Pechat is then refused. A missing Pechat is created empty and the run still
 * ends with kOshibka. A path stored differently from the one set is reported, and the table is
 * still saved with kPutiObrezany as the result.
 */
#include "configurator/pervyj_zapusk.h"

#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/textfile.h"
#include "tables/dbf.h"

#include <array>

namespace {

// Equals the size of `puti`; tables with fewer records are refused.
constexpr int kNuzhnoZapisej = 3;

bool isControl(char32_t c)
{
    // Covers C0 controls (tab, CR and LF among them), DEL and the C1 range 0x80–0x9F.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The folder as it may be shown in a message: control characters become "?".
std::string printable(const std::string& text)
{
    std::string out;
    size_t pos = 0;
    // nextCodePoint advances `pos` past one character, so the bytes from `start` to `pos` are
    // copied unchanged. Each control character becomes one "?", however many bytes it took; "a\nb"
    // becomes "a?b".
    while (pos < text.size()) {
        size_t start = pos;
        char32_t c = os::nextCodePoint(text, pos);
        if (isControl(c))
            out += '?';
        else
            out.append(text, start, pos - start);
    }
    return out;
}

// Why the folder cannot be written into config.ini and Pechat, or "" when it can: a line break
// or another control character would split or forge lines of config.ini, and a character that
// Windows-1251 lacks would be stored as "?", naming a folder that does not exist.
std::string folderRefusal(const std::string& P)
{
    size_t pos = 0;
    // Control characters are checked first, so a folder with both faults gets this message. It
    // shows printable(P), because the raw name would break the message line.
    while (pos < P.size()) {
        if (isControl(os::nextCodePoint(P, pos)))
            return "Имя папки программы «" + printable(P)
                   + "» содержит управляющий символ; перенесите программу в папку с обычным "
                     "именем.";
    }
    if (!os::fitsCp1251(P))
        return "Имя папки программы «" + P
               + "» содержит символы, которых нет в кодировке Windows-1251; перенесите программу "
                 "в папку с именем из русских или латинских букв.";
    return "";
}

}  // namespace

int pervyjZapusk(const std::string& P, std::ostream& soobshchenija)
{
    if (std::string refusal = folderRefusal(P); !refusal.empty()) {
        soobshchenija << refusal << '\n';
        return kOshibka;
    }

    // Written before any check of Pechat.
    os::writeTextLines(P + "config.ini", {"[PUT]", P + "Bazy/Osnova.dbf", "[DOK]", P + "Shablony/",
                                          "[VYVOD]", P + "Vyhod/", "[PANEL_PROSM]", "0"});

    const std::string pechat = P + "Pechat";
    if (!os::fileExists(pechat)) {
        soobshchenija << "Не найден файл Pechat, сейчас он будет создан\n";
        os::writeFileAtomically(pechat, "");
        soobshchenija << "Пути шаблонов не записаны: в новом пустом файле Pechat нет поля FAIL.\n";
        return kOshibka;
    }

    tables::TBaza baza;
    std::string dannye;
    tables::chtenieBazy(pechat, baza, dannye);
    // A negative field number means no field matched "FAIL" under PartOfStoredName.
    if (tables::nomerPolja(baza, "FAIL", tables::FieldMatch::PartOfStoredName) < 0) {
        soobshchenija << "В таблице " << pechat
                      << " нет поля FAIL; пути шаблонов не записаны, таблица оставлена как была.\n";
        return kOshibka;
    }
    // Refused before any change, so Pechat keeps its contents.
    if (baza.kolZapisej < kNuzhnoZapisej) {
        soobshchenija << "В таблице " << pechat << " записей: " << baza.kolZapisej
                      << ", а нужно не меньше трёх; пути шаблонов не записаны, таблица оставлена "
                         "как была.\n";
        return kOshibka;
    }

    const std::array<std::string, kNuzhnoZapisej> puti = {
        P + "Shablony/TD.rtf", P + "Shablony/DS.rtf", P + "Shablony/т-2.rtf"};
    bool obrezany = false;
    try {
        for (int n = 1; n <= kNuzhnoZapisej; ++n) {
            int k = tables::nomerPolja(baza, "FAIL", tables::FieldMatch::PartOfStoredName);
            const std::string& put = puti[n - 1];
            tables::izmeneniePolja(baza, n, k, put, dannye);
            // Reading the value back shows whether the field held the whole path. The message
            // shows what was actually stored and the field's width.
            std::string zapisano = tables::znacheniePolja(baza, dannye, n, k);
            if (zapisano != put) {
                soobshchenija << "Путь шаблона " << put << " длиннее поля FAIL ("
                              << int(baza.dlinaPolja[k])
                              << " знаков) и записан обрезанным: " << zapisano << '\n';
                obrezany = true;
            }
        }
    } catch (const os::RangeError& e) {
        // The header counts records that the file does not hold.
        soobshchenija << "Таблица " << pechat << " повреждена: " << e.what()
                      << "; пути шаблонов не записаны, таблица оставлена как была.\n";
        return kOshibka;
    }
    // Saved even when a path was cut, so the stored values are written.
    tables::sohranenieBazy(pechat, baza, dannye, baza.kolZapisej);
    return obrezany ? kPutiObrezany : kGotovo;
}
