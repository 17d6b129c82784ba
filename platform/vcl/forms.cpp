/*
 * Builds the windows and the application on Qt. Each TForm owns a FormWindow, a top-level QWidget
 * that puts an optional menu bar on top and a client widget for the form's controls below it.
 * Every size setter ends in resizeWindow, which records the size code asked for; for a
 * fixed-border window with a maximize box, a single-shot timer after the user's resize calls
 * takeBackCodeSize to put that size back. The close box goes through closeFromUser and OnClose,
 * and closing the main form ends the message loop. TApplication creates the Qt application, which
 * marks each key press while it is delivered, installs the key-preview filter, sets the Russian
 * locale and keeps the forms in creation order, the first being the main one.
 */
#include "platform/vcl/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <stdexcept>

#include "platform/os/files.h"
#include "platform/vcl/control_p.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/guard.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/qt_util.h"

// Set only by setUp and cleared by TApplication's destructor; makeWindow refuses to build a form
// while it is null.
TApplication* Application = nullptr;
static TScreen theScreen;
TScreen* Screen = &theScreen;

// The top-level widget of a form: the menu bar on top, the client area below it.
class FormWindow : public QWidget {
public:
    // form_ is stored while the TForm is still in its base initializer (makeWindow runs there), so
    // it is used only later, from events and the timer.
    explicit FormWindow(TForm* form) : form_(form)
    {
        client = new QWidget(this);
        // The widget must survive a close, because the TForm keeps using window_ after it is
        // hidden.
        setAttribute(Qt::WA_DeleteOnClose, false);
        // A size the user dragged a fixed-border window to is put back once the drag rests, and
        // only then: a maximize that the desktop reports in two steps (size, then state) is seen
        // whole by that time.
        sizeKeeper.setObjectName(QStringLiteral("sizeKeeper"));
        sizeKeeper.setSingleShot(true);
        // Each resize restarts the timer, so the size is put back only after 150 ms without a
        // further resize.
        sizeKeeper.setInterval(150);
        QObject::connect(&sizeKeeper, &QTimer::timeout, this,
                         [this] { form_->takeBackCodeSize(); });
    }
    // For a 480-high window with a 24-pixel bar, the bar gets y 0..24 and the client y 24 with
    // height 456; without a bar the client fills the window.
    void placeParts()
    {
        int top = 0;
        if (bar) {
            const int h = bar->sizeHint().height();
            bar->setGeometry(0, 0, width(), h);
            top = h;
        }
        client->setGeometry(0, top, width(), std::max(0, height() - top));
    }
    QWidget* client;
    QMenuBar* bar = nullptr;
    // Found by its name by tests, which wait for it to be idle rather than for a time.
    QTimer sizeKeeper{this};

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The native close is always refused; closeFromUser lets OnClose choose between keeping,
        // minimizing, hiding or ending the program.
        event->ignore();
        form_->closeFromUser();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placeParts();
        // Only bsSingle and bsDialog windows with biMaximize get here; windows pinned by
        // setFixedSize cannot be dragged to another size.
        if (!form_->sizeHeldByHints() && form_->BorderStyle() != bsSizeable)
            sizeKeeper.start();
    }

private:
    TForm* form_;
};

namespace {

// Gives a form with KeyPreview each typed key of its controls before the control sees it.
class KeyPreviewFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        // Keys typed into an open pop-up (list, calendar, menu) are not previewed.
        if (!target || QApplication::activePopupWidget())
            return false;
        // Skips a press already previewed during this delivery, so one typed key reaches
        // OnKeyPress at most once.
        if (keySeenBefore(KeyWatcher::FormPreview, event, target))
            return false;
        auto* window = dynamic_cast<FormWindow*>(target->window());
        if (!window)
            return false;
        auto* form = dynamic_cast<TForm*>(ControlHooks::controlOf(window));
        if (!form || !form->OnKeyPress)
            return false;
        // Without KeyPreview, OnKeyPress still gets keys aimed at the window or its client area,
        // never those of its controls.
        if (!form->KeyPreview() && target != window && target != window->client)
            return false;
        char key = keyCharOf(static_cast<QKeyEvent*>(event)->text());
        // Keys that give no character pass on untouched.
        if (key == 0)
            return false;
        runUserHandler(form->OnKeyPress, form, key);
        // The handler may set key to 0; returning true then stops the control from seeing the key.
        return key == 0;
    }
};

// Qt's application, marking each key press while it is delivered (control_p.h).
class LayerApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QApplication::notify(receiver, event);
        // The scope lives for the whole delivery, so everything reached by this press can tell it
        // belongs to it.
        const KeyDeliveryScope delivery(event);
        return QApplication::notify(receiver, event);
    }
};

}  // namespace

// ---------------------------------------------------------------- TForm

static FormWindow* makeWindow(TForm* form)
{
    if (!Application)
        throw std::logic_error("TApplication must exist before a form is created");
    return new FormWindow(form);
}

// The static_cast holds because makeWindow always returns a FormWindow.
TForm::TForm() : TControl(nullptr, makeWindow(this)), window_(static_cast<FormWindow*>(widget()))
{
    // The client area is where the form's controls go.
    TControl::client_ = window_->client;
    ControlHooks::mark(window_->client, this);
    // Events on the empty client area go through the same hooks as the form's own widget.
    window_->client->installEventFilter(hooks_);
    // A form starts hidden; Show or Application->Run shows it.
    visible_ = false;
    window_->resize(640, 480);
    window_->placeParts();
    // The first form to register becomes MainForm.
    Application->registerForm(this);
}

TForm::~TForm()
{
    // Marked first, so a sizeKeeper timeout arriving during teardown finds dying() and does
    // nothing.
    markDying();
    delete menu_;
    menu_ = nullptr;
    // Cleared with the menu so placeParts never touches a deleted bar.
    window_->bar = nullptr;
    if (Application)
        Application->unregisterForm(this);
}

std::string TForm::Caption() const
{
    return caption_;
}
void TForm::setCaption(const std::string& caption)
{
    caption_ = caption;
    // Qt takes "[*]" in a title for its marker of unsaved changes and drops it; doubled, it shows.
    window_->setWindowTitle(toQt(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

int TForm::menuHeight() const
{
    return window_->bar ? window_->bar->sizeHint().height() : 0;
}

void TForm::setLeft(int left)
{
    // move() places the frame, so the frame's current y is kept.
    window_->move(left, window_->frameGeometry().y());
}
void TForm::setTop(int top)
{
    window_->move(window_->frameGeometry().x(), top);
}

int TForm::Width() const
{
    return window_->frameGeometry().width();
}
int TForm::Height() const
{
    return window_->frameGeometry().height();
}

bool TForm::sizeHeldByHints() const
{
    // For example, bsDialog with only biSystemMenu gives true (setFixedSize), while bsSingle with
    // biMaximize gives false (sizeKeeper restores instead).
    return borderStyle_ != bsSizeable && (borderStyle_ == bsNone || !(borderIcons_ & biMaximize));
}

void TForm::takeBackCodeSize()
{
    if (borderStyle_ == bsSizeable || sizeHeldByHints() || dying())
        return;
    // A maximized, full-screen or minimized window keeps the desktop's size; the code size returns
    // after it is restored.
    if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QSize size(codeWidth_, codeHeight_);
    // Returning on an equal size stops the resize this call causes from starting another round.
    if (window_->size() == size)
        return;
    // A window larger than the screen is one the desktop keeps within it: no tug of war.
    const QRect screen = window_->screen()->availableGeometry();
    if (size.width() > screen.width() || size.height() > screen.height())
        return;
    window_->resize(size);
}

void TForm::resizeWindow(int width, int height)
{
    // Negative sizes become 0 and are kept as the size to take back later.
    const QSize size(std::max(0, width), std::max(0, height));
    codeWidth_ = size.width();
    codeHeight_ = size.height();
    if (sizeHeldByHints()) {
        window_->setFixedSize(size);
    } else {
        window_->resize(size);
    }
    window_->placeParts();
    realign();
    reportResize(true);
}

void TForm::setWidth(int width)
{
    // Frame 660 wide around a 640-wide inside gives 20, so setWidth(700) asks for 680. Before the
    // first showing the frame equals the inside and this is 0.
    const int frame = window_->frameGeometry().width() - window_->width();
    resizeWindow(width - frame, window_->height());
}

void TForm::setHeight(int height)
{
    const int frame = window_->frameGeometry().height() - window_->height();
    resizeWindow(window_->width(), height - frame);
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    window_->move(left, top);
    const QRect frame = window_->frameGeometry();
    // The frame is measured after the move, then taken off both sizes as in setWidth.
    resizeWindow(width - (frame.width() - window_->width()),
                 height - (frame.height() - window_->height()));
}

int TForm::ClientWidth() const
{
    return window_->width();
}
int TForm::ClientHeight() const
{
    // The client widget sits below the menu bar, so its height is left out.
    return std::max(0, window_->height() - menuHeight());
}

void TForm::setClientWidth(int width)
{
    resizeWindow(width, window_->height());
}

void TForm::setClientHeight(int height)
{
    // resizeWindow counts the menu bar, so setClientHeight(400) with a 22-pixel bar asks for 422.
    resizeWindow(window_->width(), std::max(0, height) + menuHeight());
}

void TForm::setBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    // Reapplies the window flags and size hints for the new style.
    setBorderIcons(borderIcons_);
}

void TForm::setBorderIcons(TBorderIcons icons)
{
    borderIcons_ = icons;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons & biMaximize)
        flags |= Qt::WindowMaximizeButtonHint;
    // bsNone drops every title-bar button the icons asked for.
    if (borderStyle_ == bsNone)
        flags = Qt::Window | Qt::FramelessWindowHint;
    const bool wasShown = window_->isVisible();
    // Changing window flags hides a visible Qt widget, hence wasShown and the show() below.
    window_->setWindowFlags(flags);
    // The current size becomes the size takeBackCodeSize returns to.
    codeWidth_ = window_->width();
    codeHeight_ = window_->height();
    if (sizeHeldByHints()) {
        window_->setFixedSize(window_->size());
    } else {
        // Lifts an earlier setFixedSize when the window may change size again.
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (wasShown)
        window_->show();
}

void TForm::setVisible(bool visible)
{
    if (visible) {
        Show();
        return;
    }
    // Hides without running OnClose.
    visible_ = false;
    window_->hide();
}

void TForm::Show()
{
    // Visible is the form's own flag: it is already set while OnShow runs, so a Show() from
    // inside OnShow only brings the window to the front and does not run OnShow again.
    if (visible_) {
        window_->raise();
        window_->activateWindow();
        return;
    }
    visible_ = true;
    // An exception from OnShow is held until the window is shown, then passed on.
    std::exception_ptr failure;
    try {
        callHandler(OnShow, this);
    } catch (...) {
        failure = std::current_exception();
    }
    // OnShow may have hidden the form again; then it is not shown.
    if (visible_) {
        // Centred only the first time; later Show calls keep where the user moved the window.
        if (!shownOnce_ && position_ == poScreenCenter) {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            const QRect frame = window_->frameGeometry();
            window_->move(screen.x() + (screen.width() - frame.width()) / 2,
                          screen.y() + (screen.height() - frame.height()) / 2);
        }
        shownOnce_ = true;
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TForm::Close()
{
    // The main form defaults to caFree and others to caHide; OnClose may change the action through
    // its reference.
    TCloseAction action = (Application && Application->MainForm() == this) ? caFree : caHide;
    callHandler(OnClose, this, action);
    finishClose(action);
}

void TForm::closeFromUser()
{
    TCloseAction action = (Application && Application->MainForm() == this) ? caFree : caHide;
    const bool ok = runUserHandler(OnClose, this, action);
    // The close goes on only when the guarded handler ran through; otherwise the window stays as
    // it was.
    if (ok)
        finishClose(action);
}

void TForm::finishClose(TCloseAction action)
{
    switch (action) {
    case caNone:
        return;
    case caMinimize:
        window_->showMinimized();
        return;
    case caHide:
    // caFree does not destroy the form here; it hides it like caHide.
    case caFree:
        visible_ = false;
        window_->hide();
        if (Application && Application->MainForm() == this)
            Application->Terminate();
        return;
    }
}

void TForm::attachMenu(TMainMenu* menu)
{
    menu_ = menu;
    window_->bar = menu ? menu->menuBar() : nullptr;
    if (window_->bar) {
        window_->bar->setParent(window_);
        window_->bar->show();
    }
    // Keeps the client area's height: the new height is the old client height plus the bar's
    // height.
    resizeWindow(window_->width(), window_->client->height() + menuHeight());
}

// ---------------------------------------------------------------- TScreen

int TScreen::Width() const
{
    return QGuiApplication::primaryScreen()->geometry().width();
}
int TScreen::Height() const
{
    return QGuiApplication::primaryScreen()->geometry().height();
}

// ---------------------------------------------------------------- TApplication

struct TApplication::QtApp {
    // QApplication keeps references to argc and argv, so both must live as long as the struct.
    int argc = 1;
    char name[8] = "korvel";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    KeyPreviewFilter preview;
    QTranslator russianQt;  // Qt's own dialogs (file chooser, standard buttons) in Russian
};

static void setUp(TApplication* self, TApplication::QtApp& qt)
{
    if (Application)
        throw std::logic_error("only one TApplication may exist");
    // The program ends only through Terminate, normally from the main form's close.
    QApplication::setQuitOnLastWindowClosed(false);
    // Installed on the whole application, so the filter sees key presses for every widget.
    qApp->installEventFilter(&qt.preview);
    // The interface is Russian whatever the system's language: the date pickers' calendars name
    // months and days in Russian and start the week on Monday. Where Qt's translations are not
    // installed its dialogs stay in English.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // If the translation file is missing the load fails quietly and Qt's dialogs stay in English.
    if (qt.russianQt.load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt.russianQt);
    Application = self;
}

TApplication::TApplication() : qt_(std::make_unique<QtApp>())
{
    // An existing QApplication is reused and app stays null, so this object never destroys it.
    if (!qApp)
        qt_->app = std::make_unique<LayerApplication>(qt_->argc, qt_->argv);
    setUp(this, *qt_);
}

TApplication::TApplication(int& argc, char** argv) : qt_(std::make_unique<QtApp>())
{
    if (!qApp)
        qt_->app = std::make_unique<LayerApplication>(argc, argv);
    setUp(this, *qt_);
}

TApplication::~TApplication()
{
    // pop_back destroys forms last-created first; each destructor unregisters itself while
    // Application is still set.
    while (!ownedForms_.empty())
        ownedForms_.pop_back();
    if (qApp)
        qApp->removeEventFilter(&qt_->preview);
    Application = nullptr;
}

std::string TApplication::ExeName() const
{
    return fromQt(QCoreApplication::applicationFilePath());
}
std::string TApplication::ProgramFolder() const
{
    return os::programFolder();
}

void TApplication::registerForm(TForm* form)
{
    forms_.push_back(form);
    if (!mainForm_)
        mainForm_ = form;
}

void TApplication::unregisterForm(TForm* form)
{
    std::erase(forms_, form);
    // Destroying the main form leaves no main form and clears terminated_.
    if (mainForm_ == form) {
        mainForm_ = nullptr;
        terminated_ = false;
    }
}

void TApplication::Run()
{
    // Shown inside the guard, so an exception from OnShow does not leave Run.
    if (mainForm_ && !mainForm_->Visible())
        runGuarded([this] { mainForm_->Show(); });
    // If OnShow already ended the program, the loop is never entered.
    if (terminated_)
        return;
    running_ = true;
    QApplication::exec();
    running_ = false;
}

void TApplication::Terminate()
{
    terminated_ = true;
    // Before Run only the flag is set; Run sees it after showing the main form and returns.
    if (running_)
        QCoreApplication::exit(0);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void TApplication::ShowException(const std::exception& error)
{
    showException(error);
}

int TApplication::MessageBox(const std::string& text, unsigned flags)
{
    // MB_YESNO wins over the icon flags: MB_YESNO | MB_ICONERROR asks rather than showing the
    // error box.
    if (flags & MB_YESNO)
        return dialogs().askYesNo(text) ? IDYES : IDNO;
    if (flags & MB_ICONERROR)
        dialogs().showError(text);
    else
        dialogs().showMessage(text);
    return IDOK;
}
