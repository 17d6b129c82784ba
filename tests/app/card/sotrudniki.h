#pragma once
// The card tests' installation: three employees, two departments and two positions.
#include "tests/app/main/fixture.h"

#include <string>
#include <vector>

namespace kartochka {

using fixture::Ustanovka;
using fixture::Zapis;

// Values a test puts into employee 1's main, passport and current history records.
struct Pravki {
    Zapis osnova, passport, trud;
};

// Employee 1 works in department 1 as position 2 with two history records; employee 2 has one;
// employee 3 has none. Employee 1 is on the military register.
inline void sotrudniki(Ustanovka& u, const Pravki& pravki = {})
{
    u.dannye("otdel.dbf",
             {{{"NOM", "1"}, {"OTDEL", "Бухгалтерия"}}, {{"NOM", "2"}, {"OTDEL", "Склад"}}});
    u.dannye("dolzh.dbf",
             {{{"NOM", "1"}, {"DOLZH", "Директор"}}, {{"NOM", "2"}, {"DOLZH", "Кладовщик"}}});
    std::vector<Zapis> osnova, passport, trud;
    for (const char* kod : {"1", "2", "3"}) {
        osnova.push_back({{"KOD", kod},
                          {"FIO", std::string("Сотрудник ") + kod},
                          {"OTDEL", "1"},
                          {"DOLZH", "2"},
                          {"OKLAD", "5000"},
                          {"UVOLEN", "0"},
                          {"VOIN", kod == std::string("1") ? "1" : "0"}});
        if (kod != std::string("2"))
            passport.push_back({{"KOD", kod}, {"PASSPORT", std::string("11 ") + kod}});
    }
    const Zapis rabota = {{"D_POST", "01.02.2010"}, {"OTDEL", "1"},
                          {"DOLZH", "2"},           {"OKLAD", "5000"},
                          {"VID_RAB", "0"},         {"NOM_DOG", "7"},
                          {"D_DOG", "01.02.2010"},  {"PR_UVOL", "Востановлен"}};
    auto zapisTruda = [&rabota](const char* kod, const char* nomer) {
        Zapis z = rabota;
        z["KOD"] = kod;
        z["N_IZM"] = nomer;
        z["D_IZM"] = "01.02.2010";
        return z;
    };
    trud = {zapisTruda("1", "1"), zapisTruda("2", "1"), zapisTruda("1", "2")};
    for (const auto& [imja, znachenie] : pravki.osnova)
        osnova[0][imja] = znachenie;
    for (const auto& [imja, znachenie] : pravki.passport)
        passport[0][imja] = znachenie;
    for (const auto& [imja, znachenie] : pravki.trud)
        trud[2][imja] = znachenie;
    u.dannye("Osnova.dbf", osnova);
    u.dannye("passport.dbf", passport);
    u.dannye("trud.dbf", trud);
    u.dannye("Voen.dbf", {{{"KOD", "1"}, {"ZVANIE", "капитан"}, {"VUS", "1"}}});
    u.dannye("dopoln.dbf", {{{"KOD", "1"}, {"DOPOLN1", "48"}}});
}

}  // namespace kartochka
