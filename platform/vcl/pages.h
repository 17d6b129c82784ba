#pragma once
// Page controls with their tab sheets, and the tab strip that hosts other controls.
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/control.h"
#include "platform/vcl/strings.h"

class TPageControl;

// One page; create it with its page control as parent, then put controls on the sheet.
class TTabSheet : public TControl {
public:
    explicit TTabSheet(TPageControl* pageControl);
    std::string Caption() const { return caption_; }
    void setCaption(const std::string& caption);
    // Whether the page's tab is offered; a page without its tab cannot be the active one. The
    // page control shows the active page alone; a sheet's Visible is its tab: setVisible(false)
    // takes the tab away and setVisible(true) offers it again, without showing the page over
    // the active one.
    bool TabVisible() const { return Visible(); }
    void setTabVisible(bool visible);
    void setVisible(bool visible) override { setTabVisible(visible); }
    TPageControl* PageControl() const { return pageControl_; }
    int PageIndex() const;

private:
    TPageControl* pageControl_;
    std::string caption_;
};

class TPageControl : public TControl {
public:
    explicit TPageControl(TWinControl* parent);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const;
    // Raises nothing.
    void setActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void setActivePageIndex(int index);

    // The user chose another page.
    TNotifyEvent OnChange;

private:
    friend class TTabSheet;
    void addPage(TTabSheet* page);
    void syncTabs();
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
};

// A strip of tabs above an area that holds other controls; the tabs are plain texts.
class TTabControl : public TControl {
public:
    explicit TTabControl(TWinControl* parent);
    ~TTabControl() override;
    // Changing the tabs raises nothing.
    TStrings& Tabs();
    int TabIndex() const;
    void setTabIndex(int index);
    int ClientHeight() const override;

    // The user chose another tab.
    TNotifyEvent OnChange;

private:
    class TabItems;
    std::unique_ptr<TabItems> tabs_;
};
