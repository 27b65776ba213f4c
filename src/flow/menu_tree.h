// The tree of six menus: the main menu and five section menus below it, what each item
// opens, and the item last chosen in each open menu.
#pragma once

#include <array>
#include <cstdint>

#include "resources/catalogue.h"
#include "textui/menu.h"

namespace kirna {

struct ItemAction {
  enum class Kind { kSectionMenu, kArticle, kPicture };
  Kind kind = Kind::kArticle;
  int section = 0;        // kSectionMenu: 1..5
  ResourceRef article;    // kArticle
  PictureRef picture;     // kPicture
};

struct MenuDescription {
  MenuSpec spec;  // every member but `selection`
  std::array<ItemAction, 17> items;
};

// Menu 0 is the main menu, 1..5 the section menus.
const MenuDescription& MenuTree(int menu);

// Runs a menu until the reader leaves it with Esc.
void MenuLoop(int menu);

}  // namespace kirna
