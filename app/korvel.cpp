// Korvel's main block: the main window, then the message loop. The main window's creation runs
// the whole start-up; closing it ends the program.
#include "app/card/form2.h"
#include "app/main/form1.h"
#include "app/orders/form4.h"
#include "app/service/form3.h"
#include "platform/vcl/vcl.h"

int main(int argc, char** argv)
{
    // The state outlives the application, which owns the windows that refer to it.
    app::Sostojanie sostojanie;
    TApplication application(argc, argv);
    sostojanie.papkaProgrammy = Application->ProgramFolder();
    // The other three are made at their first use, so that the list shows the sooner.
    sostojanie.okna.sozdanieKarty = [&] { Application->CreateForm<TForm2>(sostojanie); };
    sostojanie.okna.sozdanieServisa = [&] { Application->CreateForm<TForm3>(sostojanie); };
    sostojanie.okna.sozdaniePrikazov = [&] { Application->CreateForm<TForm4>(sostojanie); };
    Application->CreateForm<TForm1>(sostojanie);
    Application->Run();
    return 0;
}
