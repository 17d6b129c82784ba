#pragma once
// The card's window tests: Korvel started over the card tests' installation, the card opened from
// the list as a user opens it, and what its controls show, read into one map.
#include "tests/app/card/sotrudniki.h"
#include "tests/app/main/korvel_fixture.h"
#include "tests/support/gui.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kartochka {

struct Karta {
    Ustanovka u;
    std::unique_ptr<Korvel> k;

    // The installation with the edits, more tables if the test gives them, and the view line
    // ("01": positions chosen from the card's list).
    explicit Karta(const Pravki& pravki = {}, const std::function<void(Ustanovka&)>& esche = {},
                   const std::string& vid = "00")
    {
        sotrudniki(u, pravki);
        if (esche)
            esche(u);
        u.konfigNastroek("0", vid);
        k = std::make_unique<Korvel>(u);
    }

    TForm1& glavnoe() { return *k->form1; }
    TForm2& f() { return *k->form2; }

    // Selects the list row of the employee, as a click on the row does.
    void vybrat(int32_t kod)
    {
        TStringGrid& g = *glavnoe().StringGrid1;
        for (int r = 1; r < g.RowCount(); ++r)
            if (const std::string* k = glavnoe().kodStroki(r); k && *k == std::to_string(kod)) {
                if (g.Row() == r)
                    glavnoe().vyborStroki(r);
                else
                    g.setRow(r);
                return;
            }
        ADD_FAILURE() << "no list row for " << kod;
    }

    // "Показать данные сотрудника" for the employee.
    void otkryt(int32_t kod)
    {
        vybrat(kod);
        glavnoe().N1_10->Click();
    }
};

inline std::string vidim(const TControl* c)
{
    return c->Visible() ? "1" : "0";
}

inline std::string data(const TDateTimePicker* d)
{
    return os::formatShortDate(d->Date());
}

// What the card's controls show: texts, item indexes, ticks, dates, and the visibility of the
// controls that come and go (".v").
inline std::map<std::string, std::string> pokazano(const TForm2& f)
{
    return {
        {"Edit22", f.Edit22->Text()},
        {"Edit1", f.Edit1->Text()},
        {"Edit16", f.Edit16->Text()},
        {"Edit17", f.Edit17->Text()},
        {"Edit2", f.Edit2->Text()},
        {"ComboBox6", std::to_string(f.ComboBox6->ItemIndex())},
        {"ComboBox6.v", vidim(f.ComboBox6)},
        {"LabelDolzhnostUdalena.v", vidim(f.LabelDolzhnostUdalena)},
        {"ComboBox1", std::to_string(f.ComboBox1->ItemIndex())},
        {"LabelOtdelUdalen.v", vidim(f.LabelOtdelUdalen)},
        {"Edit3", f.Edit3->Text()},
        {"Edit12", f.Edit12->Text()},
        {"Edit13", f.Edit13->Text()},
        {"CheckBox1", f.CheckBox1->Checked() ? "1" : "0"},
        {"CheckBox1.red", f.CheckBox1->Font().Color() == clRed ? "1" : "0"},
        {"RadioGroup1", std::to_string(f.RadioGroup1->ItemIndex())},
        {"Edit5", f.Edit5->Text()},
        {"EditData1", data(f.EditData1)},
        {"Edit9", f.Edit9->Text()},
        {"EditData2", data(f.EditData2)},
        {"Edit4", f.Edit4->Text()},
        {"Edit8", f.Edit8->Text()},
        {"CheckBox2", f.CheckBox2->Checked() ? "1" : "0"},
        {"EditData8", data(f.EditData8)},
        {"EditData8.v", vidim(f.EditData8)},
        {"Edit6", f.Edit6->Text()},
        {"Edit7", f.Edit7->Text()},
        {"RadioGroup3", std::to_string(f.RadioGroup3->ItemIndex())},
        {"Edit25", f.Edit25->Text()},
        {"Edit26", f.Edit26->Text()},
        {"CheckBox3", f.CheckBox3->Checked() ? "1" : "0"},
        {"GroupBox6.v", vidim(f.GroupBox6)},
        {"Edit27", f.Edit27->Text()},
        {"ComboBox4", f.ComboBox4->Text()},
        {"ComboBox5", f.ComboBox5->Text()},
        {"Edit30", f.Edit30->Text()},
        {"EditData3", data(f.EditData3)},
        {"ComboBox2", std::to_string(f.ComboBox2->ItemIndex())},
        {"Edit18", f.Edit18->Text()},
        {"EditData4", data(f.EditData4)},
        {"Edit19", f.Edit19->Text()},
        {"EditData5", data(f.EditData5)},
        {"Edit33", f.Edit33->Text()},
        {"Edit38", f.Edit38->Text()},
        {"EditData7", data(f.EditData7)},
        {"EditData7.v", vidim(f.EditData7)},
        {"Label28.v", vidim(f.Label28)},
        {"Edit10", f.Edit10->Text()},
        {"Edit10.v", vidim(f.Edit10)},
        {"Button13", f.Button13->Caption()},
        {"LabelUvol", f.LabelUvol->Caption()},
        {"StringGrid4.1", f.StringGrid4->Cells(1, 1)},
    };
}

}  // namespace kartochka
