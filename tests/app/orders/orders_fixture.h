#pragma once
// An installation for the orders' tests: the shipped order tables (empty) and order types, two
// departments, three positions, three employees (one without history), and helpers that read a
// table back from its file by field name.
#include "app/orders/prikazy.h"
#include "tests/app/main/fixture.h"

#include <map>
#include <string>
#include <vector>

namespace prikazy_test {

using app::Sostojanie;
using app::Tablica;
using Zapis = std::map<std::string, std::string>;

// The kit's order types: the six personnel types in kind order, then the other classes.
std::vector<Zapis> tipyKomplekta();

class UstanovkaPrikazov : public fixture::Ustanovka {
public:
    // Employees 1 "Иванов Иван Иванович" (department 2, position 3, salary 30000; history records
    // with N_IZM 1..4), 2 "Петров Петр Петрович" (no history) and 3 "Сидорова Анна Павловна"
    // (one history record), departments 1, 2 and positions 1, 2, 3; empty order tables with the
    // kit's fields.
    UstanovkaPrikazov();

    // One order table (file name in Bazy/) with the kit's fields and these records.
    void tablicaPrikazov(const std::string& imja, const std::vector<Zapis>& zapisi)
    {
        dannye(imja, zapisi);
    }
    // A data table with a field list of its own.
    void dannyeSPoljami(const std::string& imjaFajla, const std::string& polja,
                        const std::vector<Zapis>& zapisi);
};

// Every record of a table file, by field name (trimmed values).
std::vector<Zapis> zapisi(const std::string& put);

// The shared state of a program started on the installation, with the order tables loaded.
struct Sostojanie_s_prikazami {
    Sostojanie s;
    app::TablicyZhurnala t{s};
    explicit Sostojanie_s_prikazami(const fixture::Ustanovka& u);
};

}  // namespace prikazy_test
