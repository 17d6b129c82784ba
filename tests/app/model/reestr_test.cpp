// The register of table files: the fields a table is refused without, and the positions of the
// fields the settings grids edit by position.
#include "app/model/reestr.h"
#include "platform/os/errors.h"
#include "tests/app/main/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The print table is accepted with NOM, SHABLON and FAIL in that order and refused with them
// reordered; the constants table accepts N and PEREMEN swapped but refuses NAIMEN and ZNACHEN
// swapped.
TEST(Reestr, FieldPositionsOfTheGridTablesAreChecked)
{
    struct Sluchaj {
        std::string polja;
        // pechat picks which of the two tables the case writes and loads; verno says whether that
        // load should succeed.
        bool pechat, verno;
    };
    for (const Sluchaj& c :
         std::vector<Sluchaj>{{"NOM%C(3)SHABLON%C(60)FAIL%C(254)PRIM%C(60)", true, true},
                              {"NOM%C(3)FAIL%C(254)SHABLON%C(60)", true, false},
                              {"SHABLON%C(60)NOM%C(3)FAIL%C(254)", true, false},
                              {"N%C(3)PEREMEN%C(20)NAIMEN%C(60)ZNACHEN%C(100)", false, true},
                              {"PEREMEN%C(20)N%C(3)NAIMEN%C(60)ZNACHEN%C(100)", false, true},
                              {"N%C(3)PEREMEN%C(20)ZNACHEN%C(100)NAIMEN%C(60)", false, false}}) {
        fixture::Ustanovka u;
        const char* imja = c.pechat ? "Pechat" : "Konstanty";
        writeTableByName(u / imja, c.polja, {});
        app::Sostojanie s;
        s.papkaProgrammy = u.papka();
        // A member pointer lets one zagruzkaPoReestru call and the checks after it work on
        // whichever table the case names.
        app::Tablica app::Sostojanie::*tablica =
            c.pechat ? &app::Sostojanie::tablPechat : &app::Sostojanie::tablKonstanty;
        if (c.verno) {
            EXPECT_NO_THROW(app::zagruzkaPoReestru(s, tablica)) << c.polja;
            EXPECT_TRUE((s.*tablica).zagruzhena()) << c.polja;
        } else {
            // A refused table must stay unloaded, since unloaded tables are never written back.
            EXPECT_THROW(app::zagruzkaPoReestru(s, tablica), os::FormatError) << c.polja;
            EXPECT_FALSE((s.*tablica).zagruzhena()) << c.polja;
        }
    }
}
