// The card's window: its frame, the page control, the buttons below the pages and the hidden
// helpers. The pages are laid out in form2_pages.cpp.
#include "app/card/form2.h"

TForm2::TForm2(app::Sostojanie& s) : sost(s), mestoOkna_(s.okna.Form2, this)
{
    setName("Form2");
    setVisible(false);
    postroenieOkna();
    postroenieOsnovnogo();
    postroenieDopolnitelnogo();
    postroenieKadrovogo();
    postroenieDopolnitelno();
    postroeniePrivjazok();
    postroenieRedaktoraSemji();
    postroenieRedaktoraObrazovanija();
    podkljuchenieFoto();
    podkljuchenieDopolnitelnyh();
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnKeyPress = [this](TObject* sender, char& key) { FormKeyPress(sender, key); };
}

void TForm2::postroenieOkna()
{
    setCaption("Карточка сотрудника");
    // The card's fixed frame holds about a hundred controls: they are laid out for this size.
    Font().setSize(8);
    setBorderStyle(bsSingle);
    setBorderIcons(biSystemMenu);
    setPosition(poScreenCenter);
    setClientWidth(593);
    setClientHeight(409);
    setKeyPreview(true);

    SegodnjaData = new TDateTimePicker(this);
    SegodnjaData->SetBounds(484, 4, 105, 22);
    SegodnjaData->setHint("Изменения будут записаны на эту дату");

    PageControl1 = new TPageControl(this);
    PageControl1->SetBounds(4, 30, 585, 342);
    OsnovnList = new TTabSheet(PageControl1);
    OsnovnList->setCaption("Основные параметры");
    DopList = new TTabSheet(PageControl1);
    DopList->setCaption("Дополнительные сведения");
    KadrList = new TTabSheet(PageControl1);
    KadrList->setCaption("Кадровые сведения");
    Dopolnitelno = new TTabSheet(PageControl1);
    Dopolnitelno->setCaption("Дополнительно");
    // The four tabs fit the card's width in a smaller type; the pages keep the card's.
    PageControl1->Font().setSize(7);
    for (TTabSheet* list : {OsnovnList, DopList, KadrList, Dopolnitelno})
        list->Font().setSize(8);

    auto knopka = [this](const char* nadpis, int left, int width, void (TForm2::*metod)(TObject*)) {
        auto* b = new TButton(this);
        b->setCaption(nadpis);
        b->SetBounds(left, 378, width, 27);
        if (metod != nullptr)
            b->OnClick = [this, metod](TObject* sender) { (this->*metod)(sender); };
        return b;
    };
    Button1 = knopka("Распечатка документов", 4, 160, &TForm2::Button1Click);
    Button5 = knopka("Кадровые приказы", 170, 130, &TForm2::Button5Click);
    Button2 = knopka("Сохранить", 395, 95, &TForm2::Button2Click);
    Button3 = knopka("Отмена", 494, 95, &TForm2::Button3Click);
    Button1->setPopupMenu(&PopupMenu);

    ProgressBarPech = new TProgressBar(this);
    ProgressBarPech->SetBounds(306, 382, 84, 20);
    ProgressBarPech->setMin(0);
    ProgressBarPech->setMax(100);
    ProgressBarPech->setVisible(false);
    ButPechat = new TButton(this);
    ButPechat->setCaption("Печать");
    ButPechat->setVisible(false);
    ButPechat->OnClick = [this](TObject* sender) { ButPechatClick(sender); };
    ButKadr = new TButton(this);
    ButKadr->setVisible(false);
    ButKadr->OnClick = [this](TObject* sender) { ButKadrClick(sender); };
}
