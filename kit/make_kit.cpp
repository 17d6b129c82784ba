// korvel_make_kit <kit folder> <installation folder>
//
// Turns the installation kit, kept as text, into the folder an installation starts from:
//   settings/<Name>.tsv  ->  <Name>            (program-folder tables, no extension)
//   data/<Name>.tsv      ->  Bazy/<Name>.dbf   (employee, reference, journal and order tables)
//   Help.rtf             ->  Help.doc          (letters outside ASCII as Windows-1251 escapes)
//   Shablony/<name>      ->  Shablony/<name>   (the print templates, converted the same way)
//   nonFoto.bmp (drawn here), and the empty folder Vyhod/.
// A kit table is UTF-8 text: the first line is the field list as sozdanieBazy takes it, every
// further line one record with its values separated by tabs. Every table written is read back and
// compared with its text, and the tables are checked against each other, so that a malformed or
// inconsistent kit stops the build with a message naming the file and line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "platform/os/files.h"
#include "platform/os/numbers.h"
#include "tables/dbf.h"
#include "tables/record_bytes.h"

namespace {

struct KitTable {
    std::string source;     // the .tsv file, for messages
    std::string fieldList;  // first line
    std::vector<std::vector<std::string>> records;
    std::vector<int> lineNumbers;  // line of each record in the source
};

// A table as written: its description and record area, read back from the file.
struct WrittenTable {
    std::string source;  // the kit file it was made from, named in the cross-table messages
    std::string file;
    tables::TBaza baza;
    std::string dannye;
};

[[noreturn]] void fail(const std::string& message)
{
    throw os::FormatError(message);
}

std::string where(const KitTable& table, size_t record)
{
    return table.source + ", строка " + std::to_string(table.lineNumbers[record]);
}

std::vector<std::string> splitOn(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string trimmed(const std::string& text)
{
    return std::string(tables::detail::obrezka(text));
}

// Reads UTF-8 text whose every character Windows-1251 can hold.
std::string readKitText(const std::string& path)
{
    std::string text = os::readWholeFile(path);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    if (!os::fitsCp1251(text))
        fail(path + ": текст не в UTF-8 или содержит знаки, которых нет в кодировке Windows-1251");
    return text;
}

KitTable readKitTable(const std::string& path)
{
    KitTable table;
    table.source = path;
    std::vector<std::string> lines = splitOn(readKitText(path), '\n');
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    if (lines.empty() || lines[0].find('%') == std::string::npos)
        fail(path + ", строка 1: нет списка полей (например KOD%C(6)FIO%C(60))");
    table.fieldList = lines[0];
    for (size_t i = 1; i < lines.size(); ++i) {
        table.records.push_back(splitOn(lines[i], '\t'));
        table.lineNumbers.push_back(static_cast<int>(i + 1));
    }
    return table;
}

// Writes the kit table as a table file and reads it back, checking every record and value.
WrittenTable writeTable(const KitTable& table, const std::string& file)
{
    WrittenTable out{table.source, file, {}, {}};
    try {
        tables::sozdanieBazy(file, table.fieldList, 0);
    } catch (const os::Error& error) {
        fail(table.source + ", строка 1: " + error.what());
    }
    tables::chtenieBazy(file, out.baza, out.dannye);
    const int fields = tables::kolichestvoPolej(out.baza);
    size_t pos = 0;  // the names as the list gives them, to catch one that the header would cut
    for (int k = 1; k <= fields; ++k) {
        const std::string stored = trimmed(out.baza.imjaPolja[k]);
        const size_t percent = table.fieldList.find('%', pos);
        if (table.fieldList.substr(pos, percent - pos) != stored)
            fail(table.source + ", строка 1: имя поля «"
                 + table.fieldList.substr(pos, percent - pos) + "» длиннее 10 знаков");
        if (tables::nomerPolja(out.baza, stored) != k)
            fail(table.source + ", строка 1: поле " + stored + " названо дважды");
        pos = table.fieldList.find(')', percent) + 1;
    }

    for (size_t r = 0; r < table.records.size(); ++r) {
        const std::vector<std::string>& values = table.records[r];
        if (static_cast<int>(values.size()) != fields)
            fail(where(table, r) + ": значений " + std::to_string(values.size()) + ", а полей "
                 + std::to_string(fields) + " (значения разделяются табуляцией)");
        tables::dobavlenieZapisi(out.baza, out.dannye);
        for (int k = 1; k <= fields; ++k) {
            const std::string& value = values[k - 1];
            if (os::utf8ToCp1251(value).size() > out.baza.dlinaPolja[k])
                fail(where(table, r) + ": значение «" + value + "» длиннее поля "
                     + trimmed(out.baza.imjaPolja[k]) + " ("
                     + std::to_string(out.baza.dlinaPolja[k]) + ")");
            tables::izmeneniePolja(out.baza, out.baza.kolZapisej, k, value, out.dannye);
        }
    }
    tables::sohranenieBazy(file, out.baza, out.dannye, out.baza.kolZapisej);

    tables::chtenieBazy(file, out.baza, out.dannye);
    const size_t inArea = tables::detail::kolZapisejVOblasti(out.baza, out.dannye);
    if (out.baza.kolZapisej != static_cast<int32_t>(table.records.size())
        || inArea != table.records.size())
        fail(file + ": записано " + std::to_string(table.records.size()) + " записей, прочитано "
             + std::to_string(out.baza.kolZapisej));
    for (size_t r = 0; r < table.records.size(); ++r)
        for (int k = 1; k <= fields; ++k)
            if (tables::znacheniePolja(out.baza, out.dannye, static_cast<int32_t>(r + 1), k)
                != trimmed(table.records[r][k - 1]))
                fail(where(table, r) + ": поле " + trimmed(out.baza.imjaPolja[k])
                     + " прочитано не так, как записано");
    return out;
}

// Field values of a written table by field name; record r stands on line r + 1 of its kit file.
class Reader {
public:
    explicit Reader(const WrittenTable& table) : table_(table) {}
    int count() const { return table_.baza.kolZapisej; }
    std::string value(int record, const std::string& field) const
    {
        int k = tables::nomerPolja(table_.baza, field);
        if (k < 1)
            fail(table_.source + ": нет поля " + field);
        return tables::znacheniePolja(table_.baza, table_.dannye, record, k);
    }
    int code(int record, const std::string& field) const
    {
        std::optional<int32_t> number = os::tryParseInteger(value(record, field));
        if (!number)
            fail(table_.source + ", строка " + std::to_string(record + 1) + ": " + field + " «"
                 + value(record, field) + "» не является целым числом");
        return *number;
    }
    const std::string& source() const { return table_.source; }

private:
    const WrittenTable& table_;
};

// The cross-table rules the programs rely on and a hand-edited kit could break.
void checkConsistency(const std::map<std::string, WrittenTable>& written)
{
    auto table = [&](const std::string& name) {
        auto found = written.find(name);
        if (found == written.end())
            fail("в наборе нет таблицы " + name);
        return Reader(found->second);
    };
    const Reader osnova = table("Osnova"), trud = table("trud"), dopoln = table("dopoln");

    std::map<int, int> mainRecord;  // KOD -> record
    for (int r = 1; r <= osnova.count(); ++r)
        if (!mainRecord.emplace(osnova.code(r, "KOD"), r).second)
            fail(osnova.source() + ": код " + osnova.value(r, "KOD") + " встречается дважды");

    // How many records of each personal table an employee has.
    enum class Rows { AnyNumber, AtLeastOne, ExactlyOne, OneWhenOnRegister };
    for (const auto& [name, rows] :
         {std::pair{"trud", Rows::AtLeastOne}, std::pair{"passport", Rows::ExactlyOne},
          std::pair{"dopoln", Rows::ExactlyOne}, std::pair{"Voen", Rows::OneWhenOnRegister},
          std::pair{"semja", Rows::AnyNumber}, std::pair{"obraz", Rows::AnyNumber}}) {
        const Reader child = table(name);
        std::map<int, int> perCode;
        for (int r = 1; r <= child.count(); ++r) {
            int kod = child.code(r, "KOD");
            if (!mainRecord.count(kod))
                fail(child.source() + ", строка " + std::to_string(r + 1)
                     + ": нет сотрудника с кодом " + std::to_string(kod));
            ++perCode[kod];
        }
        for (const auto& [kod, record] : mainRecord) {
            const int n = perCode[kod];
            const bool onRegister = osnova.value(record, "VOIN") == "1";
            const bool right = rows == Rows::AnyNumber || (rows == Rows::AtLeastOne && n >= 1)
                               || (rows == Rows::ExactlyOne && n == 1)
                               || (rows == Rows::OneWhenOnRegister && n == (onRegister ? 1 : 0));
            if (!right)
                fail(child.source() + ": у сотрудника с кодом " + std::to_string(kod) + " записей "
                     + std::to_string(n));
        }
    }

    // The last history record is the current job: it must agree with the main record, or the
    // card's first save would write a spurious change.
    std::map<int, int> lastTrud;
    for (int r = 1; r <= trud.count(); ++r)
        lastTrud[trud.code(r, "KOD")] = r;
    for (const auto& [kod, record] : mainRecord)
        for (const char* field : {"OTDEL", "DOLZH", "OKLAD"})
            if (osnova.value(record, field) != trud.value(lastTrud[kod], field))
                fail(trud.source() + ": последняя запись сотрудника с кодом " + std::to_string(kod)
                     + " расходится с основной таблицей в поле " + field);

    // Additional fields: the constants after the seven fixed ones, the fields DOPOLN1..n and the
    // last n list columns go together.
    const Reader konstanty = table("Konstanty"), stolb = table("Stolb");
    const int extra = konstanty.count() - 7;
    int fields = 0;
    while (tables::nomerPolja(written.at("dopoln").baza, "DOPOLN" + std::to_string(fields + 1)) > 0)
        ++fields;
    if (extra != fields)
        fail(konstanty.source() + ": записей о дополнительных полях " + std::to_string(extra)
             + ", а в " + dopoln.source() + " полей DOPOLN1..DOPOLN" + std::to_string(fields));
    for (int n = 1; n <= extra; ++n) {
        const std::string name = "DOPOLN" + std::to_string(n);
        if (konstanty.value(7 + n, "PEREMEN") != name)
            fail(konstanty.source() + ", строка " + std::to_string(8 + n)
                 + ": ожидалась переменная " + name);
        const int row = stolb.count() - extra + n;
        if (row < 1 || stolb.value(row, "POLE_BAZY") != name
            || stolb.value(row, "NOMER_BAZY") != "5")
            fail(stolb.source() + ": колонки DOPOLN1..DOPOLN" + std::to_string(extra)
                 + " (таблица 5) должны стоять последними, по порядку");
    }

    // The six personnel order types stand first, and no other type is marked "k".
    const Reader tipDok = table("TipDok");
    for (int r = 1; r <= tipDok.count(); ++r)
        if ((tipDok.value(r, "TIP_UCH") == "k") != (r <= 6))
            fail(tipDok.source()
                 + ": кадровые приказы (TIP_UCH «k») — это ровно первые шесть записей");
}

// Help.doc: the RTF text with each letter outside ASCII as the \'xx escape of its Windows-1251 byte.
std::string rtfInCp1251(const std::string& utf8)
{
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t pos = 0; pos < utf8.size();) {
        unsigned char byte = static_cast<unsigned char>(utf8[pos]);
        if (byte < 0x80) {
            out += utf8[pos++];
            continue;
        }
        std::string letter;
        os::appendUtf8(letter, os::nextCodePoint(utf8, pos));
        unsigned char code = static_cast<unsigned char>(os::utf8ToCp1251(letter)[0]);
        out += "\\'";
        out += hex[code >> 4];
        out += hex[code & 15];
    }
    return out;
}

void putLittleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// nonFoto.bmp: a grey head-and-shoulders silhouette on a light grey ground, 120 x 160, 24 bits.
std::string silhouetteBmp()
{
    const int width = 120, height = 160, rowBytes = width * 3;  // 360: already a multiple of 4
    std::string bmp = "BM";
    putLittleEndian(bmp, 54 + rowBytes * height, 4);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, 54, 4);
    putLittleEndian(bmp, 40, 4);
    putLittleEndian(bmp, width, 4);
    putLittleEndian(bmp, height, 4);
    putLittleEndian(bmp, 1, 2);
    putLittleEndian(bmp, 24, 2);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, rowBytes * height, 4);
    putLittleEndian(bmp, 2835, 4);
    putLittleEndian(bmp, 2835, 4);
    putLittleEndian(bmp, 0, 4);
    putLittleEndian(bmp, 0, 4);
    for (int row = 0; row < height; ++row) {
        const double y = height - 1 - row;  // rows are stored bottom-up; y counts from the top
        for (int x = 0; x < width; ++x) {
            const double dx = x - 59.5;
            const bool head = dx * dx + (y - 58) * (y - 58) <= 27.0 * 27.0;
            const bool neck = y > 80 && y < 100 && dx > -11 && dx < 11;
            const bool shoulders =
                y >= 98
                && (dx * dx) / (52.0 * 52.0) + ((y - 165) * (y - 165)) / (62.0 * 62.0) <= 1.0;
            const char grey = static_cast<char>(head || neck || shoulders ? 0x9A : 0xD8);
            bmp.append(3, grey);
        }
    }
    return bmp;
}

std::vector<std::string> kitTablesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::string& name : os::listFolder(folder))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tsv") == 0)
            names.push_back(name.substr(0, name.size() - 4));
    std::sort(names.begin(), names.end());
    return names;
}

void makeKit(const std::string& kit, const std::string& install)
{
    namespace fs = std::filesystem;
    for (const char* folder : {"", "Bazy", "Shablony", "Vyhod"})
        fs::create_directories(fs::path(install) / folder);

    std::map<std::string, WrittenTable> written;
    for (const auto& [from, to, extension] :
         {std::tuple{"settings", "", ""}, std::tuple{"data", "Bazy/", ".dbf"}}) {
        const std::string folder = kit + "/" + from + "/";
        for (const std::string& name : kitTablesIn(folder)) {
            KitTable table = readKitTable(folder + name + ".tsv");
            if (!written.emplace(name, writeTable(table, install + "/" + to + name + extension))
                     .second)
                fail(folder + name + ".tsv: таблица с таким именем уже есть");
        }
    }
    checkConsistency(written);

    os::writeFileAtomically(install + "/Help.doc", rtfInCp1251(readKitText(kit + "/Help.rtf")));
    const std::string shablony = kit + "/Shablony/";
    for (const std::string& name : os::listFolder(shablony)) {
        const std::string text = readKitText(shablony + name);
        if (text.rfind("{\\rtf", 0) != 0)
            fail(shablony + name + ": шаблон печати должен быть файлом RTF");
        os::writeFileAtomically(install + "/Shablony/" + name, rtfInCp1251(text));
    }
    os::writeFileAtomically(install + "/nonFoto.bmp", silhouetteBmp());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Использование: korvel_make_kit <папка набора> <папка установки>\n");
        return 2;
    }
    try {
        makeKit(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "korvel_make_kit: %s\n", error.what());
        return 1;
    }
    return 0;
}
