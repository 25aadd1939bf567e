// Pop-up menus on screen: a menu window's items as a QMenu.
#pragma once

#include "driver/driver.h"

#include <map>
#include <memory>

class QMenu;

namespace pm::qt {

class PopupMenus {
  public:
    PopupMenus();
    ~PopupMenus();
    bool open(const Window& menu, const PopupPlacement& placement, PopupResult* result);
    void close(HWND menu);

  private:
    std::map<HWND, std::unique_ptr<QMenu>> shown_;
};

} // namespace pm::qt
