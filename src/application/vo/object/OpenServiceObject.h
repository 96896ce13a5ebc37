#pragma once
// One row of the activity table: an activity of the activity hall (or the login packs), with the
// hint `isTrue` that the hall's icon and the main hall's badge show.

#include <memory>
#include <string>

#include "application/vo/object/BaseObject.h"

namespace dorvane {

class OpenServiceObject : public BaseObject {
 public:
  explicit OpenServiceObject(const json& obj = json());

  int activityId = 0;
  std::string activityName;
  // The panel and icon id, 1001 to 1006.
  int activityImg = 0;
  // 1: listed in the hall.
  int activityPos = 0;
  std::string activityDesc;
  int serverId = 0;
  int timeType = 0;
  double stime = 0, etime = 0, uptime = 0, downtime = 0;
  // The activity's parameters; each panel reads its own form.
  std::string papram;
  int state = 0;
  std::string url;
  int activityOrder = 0;
  // Something can be taken now.
  bool isTrue = false;

 protected:
  const FieldTableBase& fieldTable() const override;
};

using OpenServicePtr = std::shared_ptr<OpenServiceObject>;

}  // namespace dorvane
