// The column choice: the check list of the list's columns, the ticks kept in the column list and
// in Stolb at once and put back by "Отмена", "О К" writing Stolb and refilling the list, and the
// main menu's opener.
#include "app/main/form1.h"
#include "app/service/form3.h"
#include "app/service/vybor_stolbcov.h"

void TForm3::postroenieStolbcov()
{
    PanelStolb = place<TPanel>(this, {0, 0, 305, 313});
    paneli_.push_back(PanelStolb);

    LabelStolb = new TLabel(PanelStolb);
    LabelStolb->setAutoSize(false);
    LabelStolb->SetBounds(0, 8, 305, 16);
    LabelStolb->setAlignment(taCenter);
    LabelStolb->Font().setBold(true);
    LabelStolb->setCaption("Выберите колонки основной таблицы");

    CheckListBox1 = place<TCheckListBox>(PanelStolb, {8, 30, 289, 238});
    CheckListBox1->OnClickCheck = handler(this, &TForm3::CheckListBox1ClickCheck);

    Button15 = place<TButton>(PanelStolb, "О К", {56, 276, 90, 28});
    Button15->OnClick = handler(this, &TForm3::Button15Click);
    Button16 = place<TButton>(PanelStolb, "Отмена", {160, 276, 90, 28});
    Button16->OnClick = handler(this, &TForm3::Button16Click);
}

void TForm3::zapolnenieStolbcov()
{
    app::obnovlenieStolbcov(sost);
    // Opened again while it is open, the panel keeps the ticks and the way back of its opening.
    if (!otkatStolbcov_.derzhit()) {
        otkatStolbcov_ = app::Otkat({&sost.tablStolb});
        otkatStolbcov_.zapomnit(sost.stolbcy);
    }
    std::vector<std::string> zagolovki;
    for (const app::Stolbec_otobrazhenija& st : sost.stolbcy)
        zagolovki.push_back(st.stolbGrid);
    CheckListBox1->Items().Assign(zagolovki);
    for (size_t i = 0; i < sost.stolbcy.size(); ++i)
        CheckListBox1->setChecked(static_cast<int>(i), sost.stolbcy[i].pokazStolbca == "1");
}

void TForm3::CheckListBox1ClickCheck(TObject*)
{
    std::vector<bool> otmetki;
    for (int i = 0; i < CheckListBox1->Items().Count(); ++i)
        otmetki.push_back(CheckListBox1->Checked(i));
    app::otmetkiStolbcov(sost, otmetki);
}

void TForm3::Button15Click(TObject*)
{
    const std::vector<std::string> nezapisany = app::zapisTablic({&sost.tablStolb});
    if (!nezapisany.empty()) {
        ShowMessage(app::tekstNezapisannyh(nezapisany));
        return;
    }
    otkatStolbcov_.prinjat();
    // The ticks are written: an error in showing the list (a photo) is told without keeping the
    // window open.
    runGuarded([&] { sost.okna.Form1->perezapolnenieSpiska(sost.spisokKodov); });
    Close();
}

void TForm3::Button16Click(TObject*)
{
    Close();
}

void TForm1::N2_7Click(TObject*)
{
    TForm3& f = *sost.okna.servis();
    // The panel first: settings left open are put back before the choice takes its way back.
    f.razmeshcheniePaneli(f.PanelStolb);
    f.zapolnenieStolbcov();
    f.pokazOkna("Подбор колонок");
}
