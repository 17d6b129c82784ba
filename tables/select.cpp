/*
 * Implements selections, the record-of-text lookup, the grid display and the removing and
 * appending of fields over a table's record area. The area is a byte string of fixed-length
 * records followed by the end byte, read through a TBaza description. The four selection functions
 * differ only in two flags passed to one shared scan, which trims each field where it lies and
 * copies out only the records it takes. The field operations rebuild the area record by record and
 * then adjust the description so that field starts stay contiguous from byte 1.
 */
#include "tables/select.h"

#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "platform/os/numbers.h"
#include "tables/record_bytes.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace tables {

using detail::bajtyPolja;
using detail::kolZapisejVOblasti;
using detail::obrezka;

namespace {

// The field's integer value; a field that is no integer raises the conversion error naming it.
int32_t fieldNumber(std::string_view field)
{
    // Parsed from the stored bytes first; only a field that fails is converted to UTF-8 for the
    // second parse, so that parse's error names it in UTF-8.
    if (std::optional<int32_t> value = os::tryParseInteger(field))
        return *value;
    return os::parseInteger(os::cp1251ToUtf8(field));
}

// The search text as the table stores it, or nothing when it holds a character that
// Windows-1251 lacks: no stored text can contain that, and its "?" must not match a stored "?".
std::optional<std::string> storedForm(const std::string& tekst)
{
    if (!os::fitsCp1251(tekst))
        return std::nullopt;
    return os::utf8ToCp1251(tekst);
}

// Whether the trimmed field holds the needle somewhere.
bool contains(std::string_view field, std::string_view needle)
{
    return field.size() >= needle.size() && field.find(needle) != std::string_view::npos;
}

// The one scan behind the four selections. Each field is trimmed and searched where it lies in
// the area; only the records taken are copied.
std::string select(const TBaza& baza, const std::string& dannye, int32_t k,
                   const std::string& tekst, bool asInteger, TIndex* indeks)
{
    // Element 0 is a placeholder so record numbers, which start at 1, index from 1; it is set even
    // when nothing is selected.
    if (indeks)
        indeks->assign(1, 0);
    std::string result;
    // The number of records the area holds, not the header's count; a negative record length
    // counts as 0.
    size_t records = kolZapisejVOblasti(baza, dannye);
    size_t length = size_t(std::max(baza.dlinaZapisi, 0));
    if (k == 0) {
        // Field 0 takes every whole record but not the end byte: 3 records of length 10 give the
        // first 30 bytes and indeks {0, 1, 2, 3}.
        result.assign(dannye, 0, records * length);
        if (indeks)
            for (size_t i = 1; i <= records; ++i)
                indeks->push_back(static_cast<int32_t>(i));
        return result;
    }
    // Out-of-range field numbers and an empty area select nothing and leave indeks as {0}.
    if (k < 0 || k > kMaksPolej || records == 0)
        return result;
    std::optional<std::string> stored = storedForm(tekst);
    if (!stored || stored->empty())
        return result;
    const std::string& needle = *stored;
    // Parsed once from the encoded text before the scan; it stays empty for a text search or for a
    // text that is no integer.
    std::optional<int32_t> wanted = asInteger ? os::tryParseInteger(needle) : std::nullopt;

    std::string_view area(dannye);
    for (size_t i = 1; i <= records; ++i) {
        std::string_view field = obrezka(bajtyPolja(baza, area, int64_t(i), k));
        // The substring test comes first, so the integer parse below runs only on fields that hold
        // the text.
        if (!contains(field, needle))
            continue;
        if (asInteger) {
            // Example: text "5" against trimmed fields "15", "05" and "5": "15" parses to 15 and
            // is skipped, while "05" and "5" both equal 5 and are taken.
            int32_t value = fieldNumber(field);
            // A non-integer text raises only at the first field that contains it, so when no field
            // contains it the result is empty and nothing is raised.
            if (!wanted)
                os::parseInteger(tekst);  // raises, naming the text
            if (value != *wanted)
                continue;
        }
        // Record i occupies bytes (i - 1) * length up to i * length.
        result.append(area.substr((i - 1) * length, length));
        if (indeks)
            indeks->push_back(static_cast<int32_t>(i));
    }
    return result;
}

}  // namespace

std::string otbor(const TBaza& baza, const std::string& dannye, int32_t k, const std::string& tekst)
{
    return select(baza, dannye, k, tekst, false, nullptr);
}

std::string otborChislo(const TBaza& baza, const std::string& dannye, int32_t k,
                        const std::string& tekst)
{
    return select(baza, dannye, k, tekst, true, nullptr);
}

std::string otborIndeks(const TBaza& baza, const std::string& dannye, int32_t k,
                        const std::string& tekst, TIndex& indeks)
{
    return select(baza, dannye, k, tekst, false, &indeks);
}

std::string otborChisloIndeks(const TBaza& baza, const std::string& dannye, int32_t k,
                              const std::string& tekst, TIndex& indeks)
{
    return select(baza, dannye, k, tekst, true, &indeks);
}

std::vector<int32_t> otborNomerov(const TBaza& baza, const std::string& dannye, int32_t k,
                                  const std::string& tekst, const std::vector<int32_t>& nomera)
{
    std::vector<int32_t> result;
    const auto records = static_cast<int64_t>(kolZapisejVOblasti(baza, dannye));
    // Numbers outside 1..records are dropped in both branches; repeats pass through.
    auto inArea = [records](int32_t n) { return n >= 1 && n <= records; };
    // Field 0 is checked before the text, so it keeps every listed number in range even with an
    // empty text.
    if (k == 0) {
        std::copy_if(nomera.begin(), nomera.end(), std::back_inserter(result), inArea);
        return result;
    }
    std::optional<std::string> stored = storedForm(tekst);
    if (k < 0 || k > kMaksPolej || !stored || stored->empty())
        return result;
    for (int32_t n : nomera)
        if (inArea(n) && contains(obrezka(bajtyPolja(baza, dannye, n, k)), *stored))
            result.push_back(n);
    return result;
}

int32_t nomerZapisiPoTekstu(const std::string& tekst, const std::string& dannye, const TBaza& baza)
{
    std::optional<std::string> needle = storedForm(tekst);
    if (!needle || needle->empty() || baza.dlinaZapisi <= 0)
        return 1;
    // The whole area is searched as one string, so a match may begin in one field and run into the
    // next, or into the next record.
    size_t pos = dannye.find(*needle);
    if (pos == std::string::npos)
        return 1;
    // Example: record length 20 and a match at byte 45 give 45 / 20 + 1 = record 3.
    return static_cast<int32_t>(pos / size_t(baza.dlinaZapisi) + 1);
}

void pokazBazy(const TBaza& baza, const std::string& dannye, os::GridTarget& grid)
{
    int n = kolichestvoPolej(baza);
    // One data row is kept even with no records, since the header row is fixed and a grid needs a
    // row below it.
    int rows = baza.kolZapisej > 0 ? baza.kolZapisej + 1 : 2;
    grid.setColCount(n + 1);
    grid.setRowCount(rows);
    grid.setFixedCols(1);
    grid.setFixedRows(1);
    grid.setColWidth(0, 10);
    for (int c = 1; c <= n; ++c)
        grid.setColWidth(c, baza.dlinaPolja[c] * 7);
    grid.allowSizingAndEditing();
    for (int c = 1; c <= n; ++c)
        grid.setCellText(c, 0, os::cp1251ToUtf8(obrezka(baza.imjaPolja[c])));
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c <= n; ++c)
            grid.setCellText(c, r, znacheniePolja(baza, dannye, r, c));
}

void udaleniePolja(const TBaza& baza, const std::string& dannye, int32_t k,
                   std::string& novyeDannye, TBaza& novajaBaza)
{
    int n = kolichestvoPolej(baza);
    if (k < 1 || k > n)
        throw os::RangeError("Поля " + std::to_string(k) + " нет в таблице");
    size_t length = size_t(std::max(baza.dlinaZapisi, 0));
    size_t start = size_t(std::max(baza.nachaloPolja[k], 0));
    size_t cut = baza.dlinaPolja[k];
    // Start 0 would cut into the record's first byte, which no field covers; a field running past
    // the record end would make the tail length below negative.
    if (start < 1 || start + cut > length)
        throw os::RangeError("Поле " + std::to_string(k) + " не умещается в записи таблицы");

    // Every record the area holds loses the field, whatever the header's count says, so the
    // records that follow keep their layout; the end byte stays last.
    size_t records = kolZapisejVOblasti(baza, dannye);
    std::string area;
    area.reserve(dannye.size() - records * cut);
    for (size_t r = 0; r < records; ++r) {
        size_t at = r * length;
        // Each record keeps its first start bytes and the bytes after the field: with length 31,
        // start 11 and cut 10, bytes 0..10 and 21..30 remain, 21 in all.
        area.append(dannye, at, start);
        area.append(dannye, at + start + cut, length - start - cut);
    }
    area.append(dannye, records * length, std::string::npos);

    TBaza description = baza;
    // One 32-byte field descriptor leaves the header.
    description.dlinaZagolovka -= 32;
    description.dlinaZapisi -= static_cast<int32_t>(cut);
    // Names, types, lengths and decimals shift down one slot; starts are not copied but recomputed
    // below.
    for (int i = k; i < n; ++i) {
        description.imjaPolja[i] = baza.imjaPolja[i + 1];
        description.tipPolja[i] = baza.tipPolja[i + 1];
        description.dlinaPolja[i] = baza.dlinaPolja[i + 1];
        description.znakovPosleZapjatoj[i] = baza.znakovPosleZapjatoj[i + 1];
    }
    description.imjaPolja[n].clear();
    description.tipPolja[n] = 0;
    description.dlinaPolja[n] = 0;
    description.nachaloPolja[n] = 0;
    description.znakovPosleZapjatoj[n] = 0;
    for (int i = 1; i < n; ++i)
        description.nachaloPolja[i] =
            i == 1 ? 1 : description.nachaloPolja[i - 1] + description.dlinaPolja[i - 1];

    // Both outputs are assigned only here, after every check has passed, so a raised error leaves
    // them unchanged.
    novyeDannye = std::move(area);
    novajaBaza = std::move(description);
}

void dobavleniePolja(TBaza& baza, std::string& dannye, const std::string& imja, char tip,
                     int32_t dlina)
{
    int n = kolichestvoPolej(baza);
    if (n >= kMaksPolej)
        throw os::RangeError("В таблице уже " + std::to_string(kMaksPolej)
                             + " полей, больше добавить нельзя");
    if (dlina < 1 || dlina > 255)
        throw os::RangeError("Длина поля " + std::to_string(dlina) + " вне пределов 1..255");
    size_t length = size_t(std::max(baza.dlinaZapisi, 0));
    size_t records = kolZapisejVOblasti(baza, dannye);

    // The new blank field ends every record the area holds; the end byte stays last.
    std::string area;
    area.reserve(dannye.size() + records * size_t(dlina));
    for (size_t r = 0; r < records; ++r) {
        area.append(dannye, r * length, length);
        area.append(size_t(dlina), ' ');
    }
    area.append(dannye, records * length, std::string::npos);
    dannye = std::move(area);

    int slot = n + 1;
    // Cut after encoding, so the 11-byte limit counts stored bytes, not UTF-8 characters.
    baza.imjaPolja[slot] = os::utf8ToCp1251(imja).substr(0, 11);
    baza.tipPolja[slot] = tip;
    baza.dlinaPolja[slot] = static_cast<uint8_t>(dlina);
    baza.znakovPosleZapjatoj[slot] = 0;
    // The new field follows the last: a last field starting at 21 with length 10 puts the new one
    // at 31.
    baza.nachaloPolja[slot] = n == 0 ? 1 : baza.nachaloPolja[n] + baza.dlinaPolja[n];
    // 32 header bytes, 32 per field descriptor and one closing byte: three fields give 129.
    baza.dlinaZagolovka = 32 * slot + 33;
    // A record length of 0 or less is taken as 1, the byte ahead of the first field.
    baza.dlinaZapisi = std::max(baza.dlinaZapisi, 1) + dlina;
}

}  // namespace tables
