#pragma once
// Korvel started in a scratch installation: the four windows created in their order over a fresh
// shared state whose program folder is the installation's, with the scripted dialog service.
#include "app/card/form2.h"
#include "app/main/form1.h"
#include "app/model/predchtenie.h"
#include "app/orders/form4.h"
#include "app/service/form3.h"
#include "platform/vcl/scripted_dialogs.h"
#include "tests/app/main/fixture.h"

#include <memory>

// The process's one application object, made on first use.
inline void prilozhenie()
{
    static TApplication* application = new TApplication();
    (void)application;
}

struct Korvel {
    ScriptedDialogs dialogi;
    ScopedDialogService podmena{dialogi};
    app::Sostojanie s;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;

    // With a reading ahead given, the start-up takes the tables it read, as the program does.
    explicit Korvel(const fixture::Ustanovka& ustanovka, app::Predchtenie* predchtenie = nullptr)
    {
        prilozhenie();
        s.papkaProgrammy = ustanovka.papka();
        s.predchtenie = predchtenie;
        form1 = std::make_unique<TForm1>(s);
        form2 = std::make_unique<TForm2>(s);
        form3 = std::make_unique<TForm3>(s);
        form4 = std::make_unique<TForm4>(s);
        s.predchtenie = nullptr;
    }
    ~Korvel()
    {
        form4.reset();
        form3.reset();
        form2.reset();
        form1.reset();
    }
    Korvel(const Korvel&) = delete;
    Korvel& operator=(const Korvel&) = delete;

    // The list's cells of one row, columns 1.. (the marker column left out).
    std::vector<std::string> stroka(int r) const
    {
        std::vector<std::string> yachejki;
        for (int c = 1; c < form1->StringGrid1->ColCount(); ++c)
            yachejki.push_back(form1->StringGrid1->Cells(c, r));
        return yachejki;
    }
};
