// The window lifecycle: show from hidden only, close runs OnClose and hides, the main window's
// close ends the message loop, key preview, client size and first-time centring.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <stdexcept>

#include "platform/vcl/extctrls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/scripted_dialogs.h"
#include "platform/vcl/stdctrls.h"
#include "tests/support/gui.h"

namespace {

// mainForm is constructed before secondary, which makes it the application's main window. Both
// stay hidden until a test shows them.
class FormLifecycle : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    ScopedDialogService scoped{dialogs};
    TForm mainForm;  // made first: the main window
    TForm secondary;
};

TEST_F(FormLifecycle, TheFirstFormCreatedIsTheMainWindow)
{
    // Constructing a form does not show it; each test makes its windows visible itself.
    EXPECT_EQ(Application->MainForm(), &mainForm);
    EXPECT_FALSE(mainForm.Visible());
    EXPECT_FALSE(secondary.Visible());
}

// OnShow runs inside Show and only when the window goes from hidden to shown.
TEST_F(FormLifecycle, ShowRunsOnShowSynchronouslyOnlyFromHidden)
{
    int shows = 0;
    bool visibleInHandler = false;
    secondary.OnShow = [&](TObject*) {
        ++shows;
        // Read inside the handler: the window must already count as Visible when OnShow runs.
        visibleInHandler = secondary.Visible();
    };
    secondary.Show();
    EXPECT_EQ(shows, 1) << "OnShow ran before Show returned";
    EXPECT_TRUE(visibleInHandler);
    EXPECT_TRUE(secondary.Visible());
    // A second Show on a visible window must not raise OnShow again.
    secondary.Show();
    EXPECT_EQ(shows, 1) << "showing a shown window only brings it to the front";
    // Close hides the window, so the next Show is again a change from hidden and counts.
    secondary.Close();
    secondary.Show();
    EXPECT_EQ(shows, 2);
}

TEST_F(FormLifecycle, ShowFromInsideOnShowDoesNotRunOnShowAgain)
{
    int shows = 0;
    secondary.OnShow = [&](TObject*) {
        ++shows;
        // The cap of three bounds the recursion if a nested Show did run OnShow again. The
        // expected count of one shows that the nested calls did nothing.
        if (shows < 3)
            secondary.Show();  // the window is Visible already
    };
    secondary.Show();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(secondary.widget()->isVisible());
}

// The throw escapes Show to its caller, yet the window has already been made visible.
TEST_F(FormLifecycle, AnExceptionInOnShowLeavesTheWindowShownAndReachesTheCaller)
{
    secondary.OnShow = [](TObject*) { throw std::runtime_error("ошибка преобразования"); };
    EXPECT_THROW(secondary.Show(), std::runtime_error);
    EXPECT_TRUE(secondary.Visible());
    EXPECT_TRUE(secondary.widget()->isVisible());
}

TEST_F(FormLifecycle, CloseRunsOnCloseAndHidesTheSecondaryWindowWhichKeepsItsControls)
{
    auto* edit = new TEdit(&secondary);
    edit->setText("введено");
    std::vector<std::string> closes;
    secondary.OnClose = [&](TObject*, TCloseAction& action) {
        closes.push_back("close");
        // For a secondary window the action offered to OnClose starts as caHide.
        EXPECT_EQ(action, caHide);
    };
    gui::show(secondary);

    secondary.Close();
    EXPECT_FALSE(secondary.Visible());
    EXPECT_FALSE(secondary.widget()->isVisible());

    gui::show(secondary);
    // Closing through the widget takes the same path as the close box, and must run OnClose too,
    // giving two calls in total.
    secondary.widget()->close();  // the close box
    EXPECT_FALSE(secondary.Visible());
    EXPECT_EQ(closes.size(), 2u);
    // The text survives because closing only hid the window; its controls were not destroyed.
    EXPECT_EQ(edit->Text(), "введено");
    EXPECT_FALSE(Application->Terminated()) << "a secondary window never ends the program";

    // Setting the action to caNone in the handler cancels the close.
    secondary.OnClose = [&](TObject*, TCloseAction& action) { action = caNone; };
    gui::show(secondary);
    secondary.widget()->close();
    EXPECT_TRUE(secondary.Visible()) << "caNone keeps the window";
}

TEST_F(FormLifecycle, ClosingTheMainWindowEndsTheMessageLoop)
{
    int mainCloses = 0;
    mainForm.OnClose = [&](TObject*, TCloseAction&) { ++mainCloses; };
    int secondaryCloses = 0;
    secondary.OnClose = [&](TObject*, TCloseAction&) { ++secondaryCloses; };
    secondary.Show();
    // Queued with a zero delay, the close runs once Application->Run has started the loop.
    QTimer::singleShot(0, [&] { mainForm.widget()->close(); });
    QTimer watchdog;
    bool timedOut = false;
    watchdog.setSingleShot(true);
    // If the loop never ends, the watchdog stops it after 5000 ms with exit code 1, and timedOut
    // tells that apart from a real end.
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(5000);
    // Blocks until the loop exits, either from the main window's close or from the watchdog.
    Application->Run();
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(mainCloses, 1);
    // Secondary was shown, yet ending the loop bypasses its OnClose entirely.
    EXPECT_EQ(secondaryCloses, 0) << "the other windows are dropped without their close handlers";
    EXPECT_FALSE(mainForm.Visible());
}

TEST_F(FormLifecycle, ClientSizeIsSetFromCodeAndTheFirstShowingIsCentred)
{
    secondary.setClientWidth(305);
    secondary.setClientHeight(313);
    EXPECT_EQ(secondary.ClientWidth(), 305);
    EXPECT_EQ(secondary.ClientHeight(), 313);

    secondary.setPosition(poScreenCenter);
    gui::show(secondary);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = secondary.widget()->frameGeometry();
    // A two pixel margin allows for rounding when the frame's centre is compared with the
    // screen's.
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 2);

    secondary.Close();
    // Left and Top set while the window is hidden. The next showing must use them instead of
    // centring again.
    secondary.setLeft(20);
    secondary.setTop(30);
    gui::show(secondary);
    EXPECT_EQ(secondary.widget()->frameGeometry().topLeft(), QPoint(20, 30))
        << "later showings keep the position";
}

TEST_F(FormLifecycle, AFixedBorderWindowTakesTheClientSizeCodeSetsEvenWhenShown)
{
    // A single border with only the system menu: no maximize box, so the window is fixed in size.
    secondary.setBorderStyle(bsSingle);
    secondary.setBorderIcons(biSystemMenu);
    secondary.setClientWidth(593);
    secondary.setClientHeight(409);
    gui::show(secondary);
    EXPECT_EQ(secondary.ClientWidth(), 593);
    // Set after showing: the new client size must still be taken by the shown window.
    secondary.setClientWidth(460);
    secondary.setClientHeight(300);
    EXPECT_EQ(secondary.ClientWidth(), 460);
    EXPECT_EQ(secondary.ClientHeight(), 300);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(secondary.widget()->maximumSize(), secondary.widget()->minimumSize())
        << "the user cannot resize it";
}

TEST_F(FormLifecycle, KeyPreviewSeesTheKeyBeforeTheFocusedControlAndCanSwallowIt)
{
    auto* edit = new TEdit(&secondary);
    edit->SetBounds(5, 5, 100, 24);
    std::string order;
    secondary.setKeyPreview(true);
    secondary.OnKeyPress = [&](TObject*, char& key) {
        order += "form:" + std::string(1, key) + " ";
        // Setting the key to 0 swallows it, so neither the edit's handler nor the edit itself sees
        // it.
        if (key == 'x')
            key = 0;
    };
    edit->OnKeyPress = [&](TObject*, char& key) { order += "edit:" + std::string(1, key) + " "; };
    gui::show(secondary);
    gui::focus(*edit);
    QTest::keyClicks(edit->widget(), "ax");
    // For 'a' the form's handler runs before the edit's. For 'x' only the form's runs.
    EXPECT_EQ(order, "form:a edit:a form:x ");
    EXPECT_EQ(edit->Text(), "a") << "the swallowed key never reached the edit";

    order.clear();
    QTest::keyClick(edit->widget(), Qt::Key_Escape);
    // Escape arrives in both handlers as the character 0x1b, the form's first.
    EXPECT_EQ(order, "form:\x1b edit:\x1b ");

    // An open drop-down list has the key: Esc closes it and the form sees nothing.
    auto* box = new TComboBox(&secondary);
    box->setStyle(csDropDownList);
    box->Items().Assign({"один", "два"});
    box->SetBounds(5, 40, 100, 24);
    order.clear();
    // The opened list becomes the active pop-up widget, which then takes the keys in place of the
    // form.
    static_cast<QComboBox*>(box->widget())->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(order, "");
}

TEST_F(FormLifecycle, ApplicationMessageBoxGoesThroughTheDialogService)
{
    // Two answers queued in order; each question consumes the next one.
    dialogs.answerYesNo(true);
    dialogs.answerYesNo(false);
    // Yes/no boxes go to the questions, and the first queued answer, true, becomes IDYES.
    EXPECT_EQ(Application->MessageBox("Сохранить изменения?", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(Application->MessageBox("Удалить?", MB_YESNO), IDNO);
    // Without flags the box is a plain message; MB_ICONERROR routes it to the errors. Both return
    // IDOK.
    EXPECT_EQ(Application->MessageBox("Готово"), IDOK);
    EXPECT_EQ(Application->MessageBox("Сбой", MB_ICONERROR), IDOK);
    EXPECT_EQ(dialogs.questions(), (std::vector<std::string>{"Сохранить изменения?", "Удалить?"}));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Готово"});
    EXPECT_EQ(dialogs.errors(), std::vector<std::string>{"Сбой"});
    // Zero unanswered means both queued answers were consumed, one per question.
    EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST_F(FormLifecycle, ALabeledEditsCaptionFollowsIt)
{
    auto* edit = new TLabeledEdit(&secondary);
    edit->EditLabel()->setCaption("Фамилия");
    edit->SetBounds(40, 60, 120, 24);
    EXPECT_EQ(edit->EditLabel()->Left(), 40);
    // The label's bottom edge lies above the edit's top at 60, while its left edge matches the
    // edit's.
    EXPECT_LT(edit->EditLabel()->Top() + edit->EditLabel()->Height(), 60);
    edit->setVisible(false);
    EXPECT_FALSE(edit->EditLabel()->Visible());
}

TEST_F(FormLifecycle, ResizeFromCodeRaisesOnResizeOncePerSizeChange)
{
    gui::Counter resizes;
    secondary.OnResize = resizes.handler();
    // The repeated width of 400 is no size change; the height change to 300 is the second of the
    // two expected resizes.
    secondary.setClientWidth(400);
    secondary.setClientWidth(400);
    secondary.setClientHeight(300);
    EXPECT_EQ(resizes.count, 2);
    gui::show(secondary);
    EXPECT_EQ(resizes.count, 2) << "showing at the same size is no resize";
}

TEST_F(FormLifecycle, AlignedControlsShareTheClientAreaAndHiddenOnesGiveItUp)
{
    secondary.setClientWidth(600);
    secondary.setClientHeight(400);
    auto* top = new TPanel(&secondary);
    top->setHeight(28);
    top->setAlign(alTop);
    auto* right = new TPanel(&secondary);
    right->setWidth(241);
    right->setAlign(alRight);
    auto* client = new TPanel(&secondary);
    client->setAlign(alClient);
    // Top takes 28 rows and right takes 241 columns, so client fills what is left: 359 by 372.
    EXPECT_EQ(client->Width(), 600 - 241);
    EXPECT_EQ(client->Top(), 28);
    EXPECT_EQ(client->Height(), 400 - 28);
    // Hiding the right panel gives its width back, so the client panel widens to the full 600.
    right->setVisible(false);
    EXPECT_EQ(client->Width(), 600);
    EXPECT_FALSE(right->Visible());
    right->setVisible(true);
    // Shown again, the panel returns to the right edge at 600 - 241 = 359.
    EXPECT_EQ(right->Left(), 600 - 241);

    // A button anchored at the bottom of the panel keeps its distance to the bottom edge.
    auto* button = new TButton(right);
    // The button's top sits 40 above the panel's bottom: 372 - 40 = 332 at this point.
    button->SetBounds(8, right->Height() - 40, 100, 25);
    button->setAnchors(akLeft | akBottom);
    secondary.setClientHeight(500);
    // With the client height at 500 the right panel grows to 500 - 28 = 472.
    EXPECT_EQ(right->Height(), 500 - 28);
    secondary.SetBounds(242, 135, 708, 564);
    // Checked straight after SetBounds, with no events processed in between.
    EXPECT_EQ(client->Width(), 708 - 241) << "the window's bounds lay out its controls at once";
    secondary.setClientHeight(500);
    // The bottom anchor keeps the 40-pixel gap to the panel's new bottom, and the left anchor
    // keeps the left at 8.
    EXPECT_EQ(button->Top(), right->Height() - 40);
    EXPECT_EQ(button->Left(), 8);
}

TEST_F(FormLifecycle, OuterSizesCountTheFrameAndClientSizesWhatLiesInsideIt)
{
    // A menu bar is added so that the outer height also counts a bar lying outside the client
    // area.
    new TMainMenu(&secondary);
    secondary.Menu()->Items()->Add("Перечень");
    for (TFormBorderStyle border : {bsSizeable, bsSingle}) {
        SCOPED_TRACE(border);
        secondary.setBorderStyle(border);
        gui::show(secondary);
        secondary.SetBounds(30, 40, 500, 300);
        QWidget* window = secondary.widget();
        const QRect frame = window->frameGeometry();
        const QRect inside = window->geometry();
        // Without a frame the outer and client sizes would coincide, and the checks below could
        // not tell them apart.
        ASSERT_GT(frame.width(), inside.width()) << "the platform draws a frame";
        EXPECT_EQ(secondary.Left(), 30);
        EXPECT_EQ(secondary.Top(), 40);
        EXPECT_EQ(secondary.Width(), 500);
        EXPECT_EQ(secondary.Height(), 300);
        // Left, Top, Width and Height describe the frame, that is, the outer rectangle.
        EXPECT_EQ(frame, QRect(30, 40, 500, 300));
        const int menu = secondary.Menu()->menuBar()->height();
        EXPECT_EQ(secondary.Width() - secondary.ClientWidth(), frame.width() - inside.width());
        // The menu bar lies inside the widget's geometry but outside the client area, so its
        // height adds to the vertical difference.
        EXPECT_EQ(secondary.Height() - secondary.ClientHeight(),
                  frame.height() - inside.height() + menu);
        // A pop-up placed by the window's outer less client size lands on the client area's
        // row, not a title bar higher.
        const TPoint client = secondary.ClientToScreen({0, 0});
        // Outer minus client size counts both side edges; adding it to Left overshoots the client
        // origin by exactly the right edge's thickness.
        EXPECT_EQ(secondary.Left() + (secondary.Width() - secondary.ClientWidth()),
                  client.X + (frame.right() - inside.right()));
        EXPECT_EQ(secondary.Top() + (secondary.Height() - secondary.ClientHeight()),
                  client.Y + (frame.bottom() - inside.bottom()));
        secondary.setClientWidth(420);
        secondary.setClientHeight(260);
        EXPECT_EQ(secondary.ClientWidth(), 420);
        EXPECT_EQ(secondary.ClientHeight(), 260);
        // Setting the client size keeps the frame's margins on top of it.
        EXPECT_EQ(secondary.Width(), 420 + frame.width() - inside.width());
        secondary.setWidth(480);
        secondary.setHeight(320);
        // setWidth and setHeight set the outer size, matching the frame exactly.
        EXPECT_EQ(window->frameGeometry().size(), QSize(480, 320));
        // Hidden again before the next border style, so the next showing starts from hidden.
        secondary.Close();
    }
}

TEST_F(FormLifecycle, AFixedBorderFixesTheDragButNotTheMaximizeButton)
{
    struct Case {
        const char* what;
        TFormBorderStyle border;
        TBorderIcons icons;
        bool maximizes;
        // maximizes: whether the maximize button is offered; dragSticks: whether a size the user
        // drags stays.
        bool dragSticks;
    };
    const Case cases[] = {
        {"single border with the maximize box", bsSingle, biSystemMenu | biMinimize | biMaximize,
         true, false},
        {"dialog border with the maximize box", bsDialog, biSystemMenu | biMaximize, true, false},
        {"single border without it", bsSingle, biSystemMenu, false, false},
        {"no border", bsNone, biSystemMenu | biMaximize, false, false},
        {"sizeable", bsSizeable, biSystemMenu | biMaximize, true, true},
    };
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QSize set(420, 260);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TForm form;
        form.setBorderStyle(c.border);
        form.setBorderIcons(c.icons);
        form.setClientWidth(set.width());
        form.setClientHeight(set.height());
        QWidget* window = form.widget();
        // A sizeable window is expected to offer maximize in any case.
        EXPECT_EQ(bool(window->windowFlags() & Qt::WindowMaximizeButtonHint),
                  c.maximizes || c.border == bsSizeable);
        EXPECT_EQ(bool(window->windowFlags() & Qt::FramelessWindowHint), c.border == bsNone);
        gui::show(form);
        if (c.border == bsNone) {
            EXPECT_EQ(window->frameGeometry(), window->geometry()) << "no frame";
        }

        // The desktop offers the maximize button only for a window whose size hints let its size
        // change (the offscreen platform maximizes any window, so the hints are what tells).
        EXPECT_EQ(window->minimumSize() != window->maximumSize(), c.maximizes);

        // The size keeper puts a dragged size back once the desktop's reports rest. The steps
        // below wait for what must come (a size, the keeper's run), never for a time.
        auto* keeper = window->findChild<QTimer*>(QStringLiteral("sizeKeeper"));
        ASSERT_NE(keeper, nullptr);
        int keeperRuns = 0;
        QObject::connect(keeper, &QTimer::timeout, [&] { ++keeperRuns; });
        // The keeper acts only where the maximize button is offered on a border that is not
        // sizeable: here the first two cases.
        const bool keeperActs = c.maximizes && c.border != bsSizeable;
        // After the step: the keeper has run and rests (where it acts), then the window's size.
        auto afterStep = [&](int runsBefore, const QSize& expected) {
            if (keeperActs) {
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return keeperRuns > runsBefore && !keeper->isActive(); }, 10000))
                    << "the keeper did not run";
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == expected; }, 10000))
                << window->size().width() << "x" << window->size().height();
        };

        if (c.maximizes) {
            const int runs = keeperRuns;
            window->showMaximized();  // the maximize button
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return window->frameGeometry().size() == screen; }, 10000));
            // Passing the current size checks only that the keeper ran while maximized and left
            // the maximized size alone.
            afterStep(runs, window->size());
            EXPECT_EQ(window->frameGeometry().size(), screen)
                << "the size taken back only after the restore";
        }
        // Restoring must bring the window back to the 420 by 260 set from code.
        window->showNormal();  // the restore button
        afterStep(keeperRuns, set);
        EXPECT_EQ(form.ClientWidth(), set.width());

        int runs = keeperRuns;
        // The drag makes it 500 by 330; only the sizeable window keeps that.
        window->resize(set + QSize(80, 70));  // the user drags the lower right corner
        afterStep(runs, c.dragSticks ? set + QSize(80, 70) : set);

        runs = keeperRuns;
        form.setClientWidth(300);  // code still sets the size
        // Code changes the width to 300. The height stays 260, or 330 for the sizeable window,
        // which kept the drag.
        afterStep(runs, QSize(300, c.dragSticks ? set.height() + 70 : set.height()));
        EXPECT_EQ(form.ClientWidth(), 300);
        EXPECT_EQ(form.ClientHeight(), c.dragSticks ? set.height() + 70 : set.height());
    }
}

}  // namespace

// Qt's own dialogs (the picture chooser, the standard buttons) speak the interface's language.
TEST(ApplicationLanguage, QtsOwnDialogTextsAreRussian)
{
    // translate looks the text up under the context of the Qt class that shows it, so this passes
    // only if Qt's Russian translations are loaded into the application.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Отмена");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:").toStdString(),
              "&Имя файла:");
}
