/*
 * Tab sheets are pages of a QTabWidget and join their page control when made; the page control
 * keeps its list of sheets and its active sheet in step with the widget. Changes made from code
 * block the widget's signals, so OnChange runs only when the user switches tabs. The tab control
 * is a bare tab strip laid over a host widget, its tab texts following a string list through the
 * list's hooks.
 */
#include "platform/vcl/pages.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include "platform/vcl/guard.h"
#include "platform/vcl/observed_strings.h"
#include "platform/vcl/qt_util.h"

// ---------------------------------------------------------------- TTabSheet

TTabSheet::TTabSheet(TPageControl* pageControl)
    : TControl(pageControl, new QWidget), pageControl_(pageControl)
{
    // The sheet joins its control while being made, before any caption is set, which is why the
    // tab starts with an empty text.
    pageControl_->addPage(this);
}

void TTabSheet::setCaption(const std::string& caption)
{
    caption_ = caption;
    auto* tabs = static_cast<QTabWidget*>(pageControl_->widget());
    const int index = tabs->indexOf(widget());
    // A sheet whose widget is not among the tabs only keeps the caption.
    if (index >= 0)
        tabs->setTabText(index, plainMnemonicText(caption));
}

void TTabSheet::setTabVisible(bool visible)
{
    // The flag is stored first; syncTabs then hides the tab and moves the active page off it if
    // needed.
    keepVisibleFlag(visible);
    pageControl_->syncTabs();
}

int TTabSheet::PageIndex() const
{
    const auto& pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

// ---------------------------------------------------------------- TPageControl

TPageControl::TPageControl(TWinControl* parent) : TControl(parent, new QTabWidget)
{
    auto* tabs = static_cast<QTabWidget*>(widget());
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, tabs](int index) {
        // The signal can still come while the control is being torn down; no handler runs then.
        if (dying())
            return;
        QWidget* page = tabs->widget(index);
        // Matching by widget: an index of -1 gives no page, and active_ stays as it was.
        for (TTabSheet* sheet : pages_)
            if (sheet->widget() == page)
                active_ = sheet;
        runUserHandler(OnChange, this);
    });
}

void TPageControl::addPage(TTabSheet* page)
{
    auto* tabs = static_cast<QTabWidget*>(widget());
    // Adding a tab to an empty widget makes it current; the blocker keeps that from reaching
    // OnChange.
    const QSignalBlocker block(tabs);
    pages_.push_back(page);
    tabs->addTab(page->widget(), QString());
    // Only the first page becomes active by itself; later pages restore the page already active.
    if (!active_)
        active_ = page;
    tabs->setCurrentWidget(active_->widget());
}

void TPageControl::syncTabs()
{
    auto* tabs = static_cast<QTabWidget*>(widget());
    const QSignalBlocker block(tabs);
    for (TTabSheet* page : pages_)
        tabs->setTabVisible(tabs->indexOf(page->widget()), page->TabVisible());
    // A hidden active page gives way to the first visible page in order, or to none when all are
    // hidden.
    if (active_ && !active_->TabVisible()) {
        active_ = nullptr;
        for (TTabSheet* page : pages_)
            if (page->TabVisible()) {
                active_ = page;
                break;
            }
    }
    if (active_)
        tabs->setCurrentWidget(active_->widget());
}

TTabSheet* TPageControl::Pages(int index) const
{
    checkListIndex(index, PageCount());
    return pages_[static_cast<size_t>(index)];
}

TTabSheet* TPageControl::ActivePage() const
{
    return active_;
}

void TPageControl::setActivePage(TTabSheet* page)
{
    // A page of another control or a hidden one is ignored; null clears the active page but leaves
    // the current tab shown.
    if (page && (page->PageControl() != this || !page->TabVisible()))
        return;
    active_ = page;
    auto* tabs = static_cast<QTabWidget*>(widget());
    const QSignalBlocker block(tabs);
    if (page)
        tabs->setCurrentWidget(page->widget());
}

int TPageControl::ActivePageIndex() const
{
    return active_ ? active_->PageIndex() : -1;
}

void TPageControl::setActivePageIndex(int index)
{
    // An index out of range, such as -1, clears the active page.
    setActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

// ---------------------------------------------------------------- TTabControl

namespace {
// A tab strip above an area for other controls; the strip is laid over the top edge.
class TabHost : public QWidget {
public:
    TabHost() : bar(new QTabBar(this)) { bar->setDrawBase(true); }
    QTabBar* bar;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // With no tabs the strip takes no height.
        bar->setGeometry(0, 0, width(), bar->count() ? bar->sizeHint().height() : 0);
    }
};
}  // namespace

class TTabControl::TabItems : public ObservedStrings {
public:
    explicit TabItems(TabHost* host) : host_(host) {}

protected:
    void inserted(int index) override
    {
        const QSignalBlocker block(host_->bar);
        // plainMnemonicText is applied here, so an "&" in the text shows as written.
        host_->bar->insertTab(index, plainMnemonicText(at(index)));
        relayout();
    }
    void deleted(int index) override
    {
        const QSignalBlocker block(host_->bar);
        host_->bar->removeTab(index);
        relayout();
    }
    void changed(int index) override
    {
        host_->bar->setTabText(index, plainMnemonicText(at(index)));
    }
    void cleared() override
    {
        const QSignalBlocker block(host_->bar);
        while (host_->bar->count() > 0)
            host_->bar->removeTab(0);
        relayout();
    }

private:
    // The same geometry as in resizeEvent, needed because adding or removing tabs does not resize
    // the host.
    void relayout()
    {
        host_->bar->setGeometry(0, 0, host_->width(),
                                host_->bar->count() ? host_->bar->sizeHint().height() : 0);
    }
    TabHost* host_;
};

TTabControl::TTabControl(TWinControl* parent) : TControl(parent, new TabHost)
{
    auto* host = static_cast<TabHost*>(widget());
    tabs_ = std::make_unique<TabItems>(host);
    QObject::connect(host->bar, &QTabBar::currentChanged, host, [this] {
        if (!dying())
            runUserHandler(OnChange, this);
    });
}

TTabControl::~TTabControl() = default;
TStrings& TTabControl::Tabs()
{
    return *tabs_;
}
int TTabControl::TabIndex() const
{
    // QTabBar gives -1 when there are no tabs.
    return static_cast<TabHost*>(widget())->bar->currentIndex();
}

void TTabControl::setTabIndex(int index)
{
    QTabBar* bar = static_cast<TabHost*>(widget())->bar;
    const QSignalBlocker block(bar);
    // Blocked, so a change made from code does not run OnChange.
    bar->setCurrentIndex(index);
}

int TTabControl::ClientHeight() const
{
    // The strip lies over the area rather than above it, so the client height is the whole height.
    return Height();
}
