/*
 * Holds the table of menus and walks the reader through it. MenuLoop hands RunMenu a copy of a
 * menu's record, reads the choice back from it and carries out the matching ItemAction, by calling
 * itself for a section or a viewer for an article or picture. When that call returns, the same
 * menu is shown again. The place in the tree is kept by the nested calls alone.
 */
#include "flow/menu_tree.h"

#include "picture/picture_viewer.h"
#include "textui/article_viewer.h"

namespace kirna {
namespace {

// The three makers list the members in declaration order: kind, section, article, picture. Those
// the kind does not use are left empty.
ItemAction Section(int n) { return ItemAction{ItemAction::Kind::kSectionMenu, n, {}, {}}; }
ItemAction Article(ResourceRef r) { return ItemAction{ItemAction::Kind::kArticle, 0, r, {}}; }
ItemAction Picture(PictureRef p) { return ItemAction{ItemAction::Kind::kPicture, 0, {}, p}; }

// Sets what differs between menus and the layout they share; the selection is left to MenuLoop.
// The count must equal the number of actions listed beside it, because the array has 17 places and
// the unused ones hold default actions.
MenuSpec Spec(ResourceRef screen, uint8_t count, uint8_t per_column, uint8_t first_row) {
  MenuSpec s;
  s.screen = screen;
  s.count = count;
  s.perColumn = per_column;
  s.firstRow = first_row;
  s.firstColumn = 17;
  s.width = 23;
  s.rowsPerItem = 1;
  return s;
}

using namespace res;

// Items map to resources one by one: the order of the articles in the file is not the
// order of the items.
const std::array<MenuDescription, 6> kMenus = {{
    {Spec(SCR_MAIN, 6, 6, 12),
     {Section(1), Section(2), Section(3), Section(4), Section(5), Article(TXT_MAIN_6)}},
    {Spec(SCR_SECTION_1, 8, 4, 12),
     {Article(TXT_S1_1), Article(TXT_S1_2), Article(TXT_S1_3), Article(TXT_S1_4), Article(TXT_S1_5),
      Article(TXT_S1_6), Article(TXT_S1_7), Article(TXT_S1_8)}},
    {Spec(SCR_SECTION_2, 6, 3, 13),
     {Article(TXT_S2_1), Article(TXT_S2_2), Article(TXT_S2_3), Article(TXT_S2_4), Article(TXT_S2_5),
      Article(TXT_S2_6)}},
    {Spec(SCR_SECTION_3, 17, 9, 10),
     {Article(TXT_S3_1), Article(TXT_S3_2), Article(TXT_S3_3), Article(TXT_S3_4), Article(TXT_S3_5),
      Article(TXT_S3_6), Article(TXT_S3_7), Article(TXT_S3_8), Article(TXT_S3_9), Article(TXT_S3_10),
      Article(TXT_S3_11), Article(TXT_S3_12), Article(TXT_S3_13), Article(TXT_S3_14), Article(TXT_S3_15),
      Article(TXT_S3_16), Article(TXT_S3_17)}},
    {Spec(SCR_SECTION_4, 12, 6, 11),
     {Article(TXT_S4_1), Article(TXT_S4_2), Article(TXT_S4_3), Article(TXT_S4_4), Article(TXT_S4_5),
      Article(TXT_S4_6), Article(TXT_S4_7), Article(TXT_S4_8), Article(TXT_S4_9), Article(TXT_S4_10),
      Article(TXT_S4_11), Article(TXT_S4_12)}},
    {Spec(SCR_SECTION_5, 7, 4, 12),
     {Picture(PIC_GALLERY_1), Picture(PIC_GALLERY_2), Picture(PIC_GALLERY_3), Picture(PIC_GALLERY_4),
      Picture(PIC_GALLERY_5), Picture(PIC_GALLERY_6), Picture(PIC_GALLERY_7)}},
}};

}  // namespace

// The index is used unchecked, so it must be 0 to 5.
const MenuDescription& MenuTree(int menu) { return kMenus[menu]; }

void MenuLoop(int menu) {
  // Local to each call: a section opened again starts at item 1, while the menu above it still
  // remembers its own item.
  uint8_t kept = 1;
  for (;;) {
    // The whole record is filled anew before every call: RunMenu may change it.
    MenuSpec spec = kMenus[menu].spec;
    spec.selection = kept;
    RunMenu(spec);
    // This test must precede the lookup, where a selection of 0 would give index -1.
    if (spec.selection == 0) return;
    kept = spec.selection;
    // Selections count from 1 and the array from 0: choosing 3 in the main menu takes items[2],
    // which is Section(3).
    const ItemAction& action = kMenus[menu].items[kept - 1];
    switch (action.kind) {
      case ItemAction::Kind::kSectionMenu:
        // The nesting stops here at two levels, since the section menus list only articles and
        // pictures.
        MenuLoop(action.section);
        break;
      case ItemAction::Kind::kArticle:
        ViewArticle(action.article);
        break;
      case ItemAction::Kind::kPicture:
        ShowPicture(action.picture.pixels, action.picture.palette);
        break;
    }
  }
}

}  // namespace kirna
