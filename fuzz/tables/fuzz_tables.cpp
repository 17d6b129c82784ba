// Arbitrary bytes as a table file: reading either fails with the format error or gives a table
// whose record count agrees with its area, and whose every field of every record can be read,
// selected, changed and written back; an appended record is the last and overwrites none.
#include "platform/os/errors.h"
#include "tables/dbf.h"
#include "tables/record_bytes.h"
#include "tables/select.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class NullGrid : public os::GridTarget {
public:
    void setColCount(int) override {}
    void setRowCount(int) override {}
    void setFixedCols(int) override {}
    void setFixedRows(int) override {}
    void setColWidth(int, int) override {}
    void allowSizingAndEditing() override {}
    void setCellText(int, int, const std::string& text) override { total += text.size(); }
    size_t total = 0;
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tables::TBaza baza;
    std::string dannye;
    try {
        tables::razborBazy(bytes, "fuzz", baza, dannye);
    } catch (const os::FormatError&) {
        return 0;
    }
    int n = tables::kolichestvoPolej(baza);
    // The area holds whole records, and the end byte after them at most; the count agrees.
    const size_t recordLength = size_t(baza.dlinaZapisi);
    check(recordLength > 0);
    const size_t wholeRecords = size_t(baza.kolZapisej) * recordLength;
    check(dannye.size() == wholeRecords
          || (dannye.size() == wholeRecords + 1 && dannye.back() == '\x1A'));
    check(size_t(baza.kolZapisej) == tables::detail::kolZapisejVOblasti(baza, dannye));
    int64_t records = baza.kolZapisej;
    std::string first;
    for (int32_t r = 0; r <= records + 1; ++r)
        for (int32_t k = -1; k <= n + 1; ++k) {
            std::string value = tables::znacheniePolja(baza, dannye, r, k);
            if (r == 1 && k == 1)
                first = value;
        }

    NullGrid grid;
    tables::pokazBazy(baza, dannye, grid);
    for (int32_t k = -1; k <= n + 1; ++k) {
        tables::TIndex indeks;
        std::string selection =
            tables::otborIndeks(baza, dannye, k, first.empty() ? "1" : first, indeks);
        check(selection.size() == (indeks.size() - 1) * size_t(baza.dlinaZapisi));
        try {
            tables::otborChisloIndeks(baza, dannye, k, "1", indeks);
        } catch (const os::ConversionError&) {
        }
    }
    tables::nomerZapisiPoTekstu(first, dannye, baza);

    // Written back, the table reads again as it was.
    {
        tables::TBaza again;
        std::string againArea;
        tables::razborBazy(tables::bajtyBazy(baza, dannye, baza.kolZapisej), "fuzz", again,
                           againArea);
        check(againArea == dannye && again.kolZapisej == baza.kolZapisej);
        check(tables::kolichestvoPolej(again) == n && again.dlinaZapisi == baza.dlinaZapisi);
    }

    // The changing routines either work on the table or refuse without changing it.
    for (int32_t k = 0; k <= n + 1; ++k) {
        std::string before = dannye;
        try {
            tables::izmeneniePolja(baza, 1, k, "значение", dannye);
            check(dannye.size() == before.size());
        } catch (const os::RangeError&) {
            check(dannye == before);
        }
    }
    if (n > 0) {
        tables::TBaza removed;
        std::string removedArea;
        tables::udaleniePolja(baza, dannye, 1, removedArea, removed);
        check(tables::kolichestvoPolej(removed) == n - 1);
    }
    if (n < tables::kMaksPolej)
        tables::dobavleniePolja(baza, dannye, "NEW", 'C', 3);
    const std::string stored = dannye.substr(0, size_t(baza.kolZapisej) * size_t(baza.dlinaZapisi));
    const int32_t before = baza.kolZapisej;
    tables::dobavlenieZapisi(baza, dannye);
    check(baza.kolZapisej == before + 1 && dannye.compare(0, stored.size(), stored) == 0);
    check(dannye.substr(stored.size()) == std::string(size_t(baza.dlinaZapisi), ' ') + "\x1A");
    try {
        tables::udalenieZapisi(baza, dannye, 1);
    } catch (const os::RangeError&) {
    }
    return 0;
}
