// Arbitrary bytes as the list-column table Stolb: the start-up's reading either refuses it with
// a message naming Stolb, or gives one column per record, and the list built from those columns
// over a small fixed data folder has one cell per listed code in each shown column and widths
// that are widths.
#include "app/main/spisok.h"
#include "app/main/startup.h"
#include "app/model/reestr.h"
#include "fuzz/scratch.h"
#include "platform/os/errors.h"
#include "tests/support/table_file.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using fuzz_scratch::check;
using fuzz_scratch::names;

// The data folder's tables, each with two employees (or two reference records), loaded once.
app::Sostojanie& state()
{
    static app::Sostojanie s = [] {
        app::Sostojanie made;
        made.papkaProgrammy = fuzz_scratch::folder();
        const std::string bazy = made.papkaProgrammy + "Bazy/";
        std::filesystem::create_directory(bazy);
        const std::vector<ValuesByPosition> byCode = {{"1", "один"}, {"2", "два"}};
        writeTable(bazy + "Osnova.dbf", "KOD%C(6)FIO%C(60)OTDEL%C(5)DOLZH%C(5)OBRAZ%C(2)",
                   {{"1", "Петров", "1", "2", "3"}, {"2", "Сидорова", "9", "", "x"}});
        writeTable(bazy + "otdel.dbf", "NOM%C(5)OTDEL%C(60)", {{"1", "Склад"}});
        writeTable(bazy + "dolzh.dbf", "NOM%C(5)DOLZH%C(60)", {{"2", "Кладовщик"}});
        for (const char* name :
             {"semja.dbf", "passport.dbf", "obraz.dbf", "Voen.dbf", "dopoln.dbf"})
            writeTable(bazy + name, "KOD%C(6)S_TIP_N%C(20)", byCode);
        writeTable(bazy + "trud.dbf", "KOD%C(6)VID_RAB%C(1)D_POST%C(10)",
                   {{"1", "0", "01.02.2010"}, {"1", "1", ""}, {"2", "7", "x"}});
        writeTable(bazy + "TipDok.dbf", "TIP_DOK%C(5)", {});
        made.konfig.konfigPut = bazy + "Osnova.dbf";
        for (const app::TablicaReestra& t : app::reestrTablic())
            if (t.mesto != app::MestoTablicy::PapkaProgrammy)
                app::zagruzkaPoReestru(made, t.tablica);
        return made;
    }();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    app::Sostojanie& s = state();
    const std::string put =
        fuzz_scratch::file("Stolb", std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        app::zagruzkaPoReestru(s, &app::Sostojanie::tablStolb);
    } catch (const os::FormatError& error) {
        check(names(error, put) && !s.tablStolb.zagruzhena());
        return 0;
    }
    try {
        s.stolbcy = app::stolbcyIzTablicy(s.tablStolb);
    } catch (const os::ConversionError& error) {
        check(names(error, "Stolb") && names(error, "SHIRINA"));
        return 0;
    }
    check(s.stolbcy.size() == size_t(s.tablStolb.kolZapisej()));
    size_t shown = 0;
    for (int32_t n = 1; n <= s.tablStolb.kolZapisej(); ++n) {
        check(s.stolbcy[size_t(n - 1)].stolbGrid == app::znachenie(s.tablStolb, n, "STOLB_GRID"));
        shown += s.stolbcy[size_t(n - 1)].pokazStolbca == "1";
    }
    const std::vector<std::string> codes = {"1", "2", "3", "1"};
    const std::vector<app::StolbecSpiska> list = app::soderzhimoeSpiska(s, codes);
    check(list.size() == shown);
    for (const app::StolbecSpiska& column : list)
        check(column.yachejki.size() == codes.size() && column.shirina >= 0);
    return 0;
}
