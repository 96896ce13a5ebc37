#pragma once
// The two embedded fonts. Once the entry object has built one, text anywhere can use them by the
// names "nameFont" (names, titles, numbers and most captions) and "skillFont" (the battle's
// skill-name caption).

namespace dorvane {

class ResourceModule {
 public:
  static constexpr const char* nameFont = "nameFont";
  static constexpr const char* skillFont = "skillFont";

  // Registers both fonts from the application directory's fonts folder; a missing file falls
  // back to the default font, so texts still draw.
  ResourceModule();
};

}  // namespace dorvane
