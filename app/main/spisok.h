#pragma once
// What the employee list shows: one column per shown list column, one cell per listed code,
// worked out from the tables by the column's table number and field.
#include "app/model/sostojanie.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

struct StolbecSpiska {
    std::string zagolovok;
    int shirina = 0;                    // pixels
    std::vector<std::string> yachejki;  // one per code, in list order
};

// The cells of the shown columns (POKAZ "1", in Stolb order) for the codes, worked out all at
// once: each table is indexed by code once, so the work grows with the rows, not with rows times
// table size. The texts are kept in one buffer, which a refill fills without a piece of memory
// for each cell; kept from one fill to the next, its memory is not taken afresh each time.
class YachejkiSpiska {
public:
    struct Zagolovok {
        std::string tekst;
        int shirina = 0;  // pixels
    };

    // A list of more rows than this is written in parts on several threads, each part of this
    // many rows at the least and kMaksChastej parts at the most.
    static constexpr size_t kStrokVChasti = 2048;
    static constexpr size_t kMaksChastej = 4;

    YachejkiSpiska() = default;
    YachejkiSpiska(const Sostojanie& s, const std::vector<std::string>& kody) { zapolnit(s, kody); }

    // The cells for these codes, in place of those held. Raises the error of the first cell, in
    // the order the rows are visited, whose look-up fails.
    void zapolnit(const Sostojanie& s, const std::vector<std::string>& kody,
                  size_t strokVChasti = kStrokVChasti);

    size_t stolbcov() const { return stolbcov_; }
    const Zagolovok& zagolovok(size_t stolbec) const { return zagolovki_[stolbec]; }
    // The cell of the code kody[stroka] in the column.
    std::string_view tekst(size_t stroka, size_t stolbec) const
    {
        const auto [nachalo, dlina] = granicy_[stroka * stolbcov_ + stolbec];
        return std::string_view(tekst_).substr(nachalo, dlina);
    }
    // The texts of all cells one after another, and where each lies in them (start and length),
    // row by row.
    const std::string& tekstVsego() const { return tekst_; }
    const std::vector<std::pair<size_t, size_t>>& granicy() const { return granicy_; }

private:
    std::vector<Zagolovok> zagolovki_;
    size_t stolbcov_ = 0;
    std::string tekst_;
    std::vector<std::pair<size_t, size_t>> granicy_;  // start and length of each cell, row by row
    std::vector<std::string> tekstyChastej_;          // the texts of the parts after the first
};

// The shown columns with their cells for the codes, one text per cell.
std::vector<StolbecSpiska> soderzhimoeSpiska(const Sostojanie& s,
                                             const std::vector<std::string>& kody);

}  // namespace app
