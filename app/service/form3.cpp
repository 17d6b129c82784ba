// The service window itself: its panels, the hosting of one panel at a time, the close, the
// Enter and Esc keys of the list services, and the About panel.
#include "app/service/form3.h"

#include "app/main/form1.h"

TForm3::TForm3(app::Sostojanie& s) : sost(s), mestoOkna_(s.okna.Form3, this)
{
    setName("Form3");
    setVisible(false);
    setPosition(poScreenCenter);
    setBorderIcons(biSystemMenu);
    // The panels are laid out for the window's 8-point font.
    Font().setSize(8);
    postroeniePoiska();
    postroenieSortirovki();
    postroenieFiltra();
    postroenieSpravochnika();
    postroenieStolbcov();
    postroenieObrabotki();
    postroenieNastroek();
    postroenieOProgramme();
    for (TPanel* panel : paneli_)
        panel->setVisible(false);
    OnClose = handler(this, &TForm3::FormClose);
}

void TForm3::razmeshcheniePaneli(TPanel* panel)
{
    // Settings or a column choice left open for another panel are left as "Отмена" leaves them.
    if (panel != PanelNastr)
        otmenaNastroek();
    if (panel != PanelStolb)
        otkatStolbcov_.vernut();
    // The panel shown before is hidden, so that nothing of it can be acted on under the new one.
    for (TPanel* drugaja : paneli_)
        if (drugaja != panel)
            drugaja->setVisible(false);
    setClientWidth(panel->Width());
    setClientHeight(panel->Height());
    panel->SetBounds(0, 0, panel->Width(), panel->Height());
    panel->setVisible(true);
}

void TForm3::pokazOkna(const std::string& zagolovok)
{
    setCaption(zagolovok);
    Show();
}

void TForm3::FormClose(TObject*, TCloseAction&)
{
    otmenaNastroek();
    otkatStolbcov_.vernut();
    for (TPanel* panel : paneli_)
        panel->setVisible(false);
    TabControl1->Tabs().Clear();
    rezhimSpravochnika_ = app::RezhimSpravochnika::Net;
}

void TForm3::klavishaPaneli(char& Key, TButton* knopka)
{
    if (Key == 13) {
        Key = 0;
        knopka->Click();
    } else if (Key == 27) {
        Key = 0;
        Close();
    }
}

void TForm3::postroenieOProgramme()
{
    PanelAbout = place<TPanel>(this, {0, 0, 280, 257});
    paneli_.push_back(PanelAbout);

    AboutMemo = place<TMemo>(PanelAbout, {8, 8, 264, 200});
    AboutMemo->setReadOnly(true);
    AboutMemo->setWordWrap(true);
    AboutMemo->setBorderStyle(bsNone);
    AboutMemo->setColor(clBtnFace);
    AboutMemo->Font().setBold(true);
    AboutMemo->setText(
        "Korvel — учёт кадров\n"
        "Релиз 1.0.9\n"
        "\n"
        "Перечень сотрудников, карточки, кадровые приказы и журнал документов, "
        "печать документов по шаблонам, справочники отделов и должностей.\n"
        "\n"
        "Данные хранятся в таблицах dBase в папке, указанной в настройках программы.");

    AboutButton = place<TButton>(PanelAbout, "О К", {100, 218, 80, 28});
    AboutButton->OnClick = handler(this, &TForm3::AboutButtonClick);
}

void TForm3::AboutButtonClick(TObject*)
{
    Close();
}

void TForm1::N3_1Click(TObject*)
{
    TForm3& f = *sost.okna.servis();
    f.razmeshcheniePaneli(f.PanelAbout);
    f.pokazOkna("О программе");
}
