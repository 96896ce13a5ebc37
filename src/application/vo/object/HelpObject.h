#pragma once
// One help page ("help" of config/helpxml.xml). Its text holds sections joined by "#;#"; a
// section is a title and a body joined by "#,#"; a body's paragraphs are joined by "$#$".

#include <string>
#include <vector>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class HelpObject : public BaseObject {
 public:
  explicit HelpObject(const json& obj = json());

  int id = 0;
  // Layout name of the page's row in the help list and of its title picture ("setHelpUi").
  std::string uiName;
  std::string helpName;
  std::string context;

  struct Section {
    std::string title;
    std::vector<std::string> paragraphs;
  };
  // The page's sections in order; a section without "#,#" is a title without paragraphs.
  std::vector<Section> sections() const;

 protected:
  const FieldTableBase& fieldTable() const override;
};

}  // namespace dorvane
