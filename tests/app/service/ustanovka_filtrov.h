/*
 * Fills a fixture installation with the tables the filter tests read: Osnova holds the employees,
 * otdel and dolzh name the departments and posts by NOM, and passport, semja, trud and dopoln hold
 * per-employee records keyed by KOD. Osnova goes first, and the other tables point back to it
 * through KOD, OTDEL and DOLZH.
 */
#pragma once
// The small installation the filter tests share.
#include "tests/app/main/fixture.h"

// Five employees (men and women, one dismissed, one with UVOLEN blank), a woman with two parents,
// a spouse and two children, an employee whose history ends on another work kind, an empty birth
// date, and additional-fields records of an employee who is no longer there (code 9).
inline void ustanovkaFiltrov(fixture::Ustanovka& u)
{
    // KOD 4 has neither UVOLEN nor VOIN, so those fields read as blank. KOD 3 alone has UVOLEN 1.
    // Only KOD 1 has an INN. Posts and departments repeat across employees, for example DOLZH 1
    // for KOD 1 and 4 and OTDEL 4 for KOD 1 and 5.
    u.dannye("Osnova.dbf", {{{"KOD", "1"},
                             {"FIO", "Иванов Иван"},
                             {"DOLZH", "1"},
                             {"OTDEL", "4"},
                             {"OKLAD", "1000"},
                             {"UVOLEN", "0"},
                             {"POL", "m"},
                             {"VOIN", "1"},
                             {"INN", "7701"}},
                            {{"KOD", "2"},
                             {"FIO", "Петрова Анна"},
                             {"DOLZH", "3"},
                             {"OTDEL", "1"},
                             {"OKLAD", "2100"},
                             {"UVOLEN", "0"},
                             {"POL", "f"},
                             {"VOIN", "0"}},
                            {{"KOD", "3"},
                             {"FIO", "Сидоров Олег"},
                             {"DOLZH", "2"},
                             {"OTDEL", "2"},
                             {"OKLAD", "900"},
                             {"UVOLEN", "1"},
                             {"POL", "m"},
                             {"VOIN", "0"}},
                            {{"KOD", "4"},
                             {"FIO", "Кузнецова Мария"},
                             {"DOLZH", "1"},
                             {"OTDEL", "2"},
                             {"OKLAD", "5000"},
                             {"POL", "f"}},
                            {{"KOD", "5"},
                             {"FIO", "Смирнов Пётр"},
                             {"DOLZH", "2"},
                             {"OTDEL", "4"},
                             {"OKLAD", "1500"},
                             {"UVOLEN", "0"},
                             {"POL", "m"},
                             {"VOIN", "1"}}});
    // No employee has OTDEL 3, so one department is listed with nobody in it.
    u.dannye("otdel.dbf", {{{"NOM", "1"}, {"OTDEL", "Бухгалтерия"}},
                           {{"NOM", "2"}, {"OTDEL", "Цех № 1"}},
                           {{"NOM", "3"}, {"OTDEL", "Отдел кадров"}},
                           {{"NOM", "4"}, {"OTDEL", "Цех № 2"}}});
    // Each post number used in Osnova (1, 2 and 3) has its name here.
    u.dannye("dolzh.dbf", {{{"NOM", "1"}, {"DOLZH", "Инженер"}},
                           {{"NOM", "2"}, {"DOLZH", "Старший инженер"}},
                           {{"NOM", "3"}, {"DOLZH", "Бухгалтер"}}});
    // KOD 3 has no DATA_ROZHD. KOD 4 alone has PASS_DATA, in a short form with a two-digit year.
    u.dannye("passport.dbf",
             {{{"KOD", "1"}, {"DATA_ROZHD", "15.03.1955"}, {"ADRESS", "Москва, ул. Ленина"}},
              {{"KOD", "2"}, {"DATA_ROZHD", "01.01.1960"}, {"ADRESS", "Тверь"}},
              {{"KOD", "3"}, {"ADRESS", "Москва"}},
              {{"KOD", "4"}, {"DATA_ROZHD", "20.07.1980"}, {"PASS_DATA", "1.2.03"}},
              {{"KOD", "5"}, {"DATA_ROZHD", "10.10.1970"}}});
    // The rows are not grouped by KOD. KOD 2 has two r rows, one s row and two d rows, while KOD 1
    // has only an s row and KOD 4 only a d row.
    u.dannye("semja.dbf", {{{"KOD", "2"}, {"S_TIP", "r"}},
                           {{"KOD", "2"}, {"S_TIP", "r"}},
                           {{"KOD", "1"}, {"S_TIP", "s"}},
                           {{"KOD", "2"}, {"S_TIP", "s"}},
                           {{"KOD", "2"}, {"S_TIP", "d"}},
                           {{"KOD", "4"}, {"S_TIP", "d"}},
                           {{"KOD", "2"}, {"S_TIP", "d"}}});
    // The rows are not sorted by KOD. KOD 3 has three rows, and only its first has D_POST; its
    // last by date is VID_RAB 0 after two rows of VID_RAB 1. KOD 4 has no trud row at all.
    u.dannye("trud.dbf",
             {{{"KOD", "1"}, {"D_POST", "01.02.2000"}, {"D_IZM", "01.02.2000"}, {"VID_RAB", "0"}},
              {{"KOD", "3"}, {"D_POST", "01.03.2005"}, {"D_IZM", "01.03.2005"}, {"VID_RAB", "1"}},
              {{"KOD", "3"}, {"D_IZM", "01.03.2010"}, {"VID_RAB", "1"}},
              {{"KOD", "5"}, {"D_POST", "01.05.2012"}, {"D_IZM", "01.05.2012"}, {"VID_RAB", "1"}},
              {{"KOD", "3"}, {"D_IZM", "01.03.2015"}, {"VID_RAB", "0"}},
              {{"KOD", "2"}, {"D_POST", "01.01.2011"}, {"D_IZM", "01.01.2011"}, {"VID_RAB", "0"}}});
    // KOD 1 and KOD 9 share the value синий, and KOD 9 has no Osnova record.
    u.dannye("dopoln.dbf", {{{"KOD", "1"}, {"DOPOLN1", "синий"}},
                            {{"KOD", "9"}, {"DOPOLN1", "синий"}},
                            {{"KOD", "4"}, {"DOPOLN1", "зелёный"}}});
}
