#pragma once
// Opening a journal entry: the order as the editor shows it, read from the entry's journal and
// detail records before any control changes.
#include "app/orders/sohranenie.h"

#include <cstdint>
#include <optional>

namespace app {

struct ZapisZhurnala {
    int32_t idDok = 0;
    // The entry's values. Dates are short-date texts, empty where the entry holds none (the
    // picker then keeps its date); the kind is vdNet for a type that is not a personnel type.
    Prikaz prikaz;
    // False when the kind's table holds no record of the entry (or there is no kind): the
    // editor's kind fields then stay as the reset left them.
    bool estDetal = false;
};

// Journal record n (1-based), or nothing when there is no such record. For a hiring, transfer or
// salary change the main-job tick and the contract and agreement data come from the history
// record the order wrote, or from the employee's current one when there is none. Every stored
// date and number is checked here: one that is not a date or an integer raises
// os::ConversionError naming the table and the field.
std::optional<ZapisZhurnala> zapisZhurnala(const Sostojanie& s, const TablicyZhurnala& t,
                                           int32_t n);

}  // namespace app
