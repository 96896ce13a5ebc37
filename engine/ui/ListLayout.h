#pragma once
// How a list places its items: in a column, in a row, or in tiles (rows of columns that scroll
// vertically). Every item has the same size: the layout's item size where set, else the size of
// the first renderer the list makes (which may be zero: then the gap alone is the row pitch, and
// the trailing padding must leave room for what the last row draws).

namespace engine {

enum class ListLayoutType { Vertical, Horizontal, Tiled };

struct ListLayout {
  ListLayoutType type = ListLayoutType::Vertical;
  // Between items along the scroll direction (between rows of tiles).
  float gap = 0;
  // Between columns of tiles.
  float columnGap = 0;
  float paddingTop = 0, paddingRight = 0, paddingBottom = 0, paddingLeft = 0;
  // 0 takes the first renderer's size.
  float itemWidth = 0, itemHeight = 0;
  // Columns of tiles; 0 fits as many as the width holds.
  int columns = 0;

  static ListLayout vertical(float gap = 0) {
    ListLayout l;
    l.gap = gap;
    return l;
  }
  static ListLayout horizontal(float gap = 0) {
    ListLayout l;
    l.type = ListLayoutType::Horizontal;
    l.gap = gap;
    return l;
  }
  static ListLayout tiled(float rowGap = 0, float columnGap = 0) {
    ListLayout l;
    l.type = ListLayoutType::Tiled;
    l.gap = rowGap;
    l.columnGap = columnGap;
    return l;
  }
  ListLayout& padding(float all) {
    paddingTop = paddingRight = paddingBottom = paddingLeft = all;
    return *this;
  }
  ListLayout& itemSize(float w, float h) {
    itemWidth = w;
    itemHeight = h;
    return *this;
  }
};

}  // namespace engine
