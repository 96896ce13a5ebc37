// The two six-spoke property charts: where each value's spoke ends, the polygon that masks the
// colour panel, and the popup's routine that feeds them the record's twelve values.

#include <cmath>

#include "application/view/ui/components/card/CardInfoView.h"
#include "application/view/ui/components/card/CardPropertyView.h"
#include "application/view/ui/components/card/PropertyViewClass.h"
#include "tests/client/faces/FacesFixture.h"

namespace dorvane {
namespace {

// A chart panel as a layout would give it: a mask area and a colour panel of 120 × 120.
TPanelPtr chartPanel(const std::string& name) {
  auto panel = TPanel::create();
  panel->setName(name);
  for (const char* part : {"color_panel", "mask_panel"}) {
    auto p = TPanel::create();
    p->setName(part);
    p->wwidth = 120;
    p->hheight = 120;
    p->setPosition(30, 40);
    panel->addChild(p);
    panel->mcObject[part] = p;
  }
  return panel;
}

TEST(PropertyChart, EachSpokeEndsAtItsValueAlongItsAxisAndThreeReachesTheRim) {
  auto panel = chartPanel("chart");
  PropertyViewClass chart(panel, {3, 3, 3, 3, 3, 3}, CardPropertyView::axes());
  struct Case {
    double value, angle;
    float x, y;
  };
  const float s = 60 * std::sqrt(3.f) / 2;
  const Case cases[] = {
      {3, 0, 60, 0},          {3, 60, 60 + s, 30},     {3, 120, 60 + s, 90}, {3, 180, 60, 120},
      {3, 240, 60 - s, 90},   {3, 300, 60 - s, 30},    {1.5, 0, 60, 30},
  };
  for (const auto& c : cases) {
    auto p = chart.getPoint(c.value, c.angle);
    ASSERT_TRUE(p) << c.angle;
    EXPECT_NEAR(p->x, c.x, 1e-3) << c.angle;
    EXPECT_NEAR(p->y, c.y, 1e-3) << c.angle;
  }
  EXPECT_FALSE(chart.getPoint(0, 60));
  EXPECT_FALSE(chart.getPoint(-1, 60));
}

TEST(PropertyChart, TheColourShowsThroughThePolygonOnlyWhenSomeValueGaveASpoke) {
  struct Case {
    std::vector<double> values;
    bool colour;
    std::size_t corners;
  };
  const Case cases[] = {
      {{3, 1, 2, 0.5, 0, 1}, true, 6},
      {{0, 0, 0, 0, 0, 0}, false, 0},
      {{3, 3}, false, 0},  // fewer values than axes
  };
  for (const auto& c : cases) {
    auto panel = chartPanel("chart");
    auto colour = panel->sonDisplay("color_panel");
    auto mask = panel->sonDisplay("mask_panel");
    PropertyViewClass chart(panel, c.values, CardPropertyView::axes());
    EXPECT_EQ(chart.colourShown(), c.colour);
    EXPECT_EQ(colour->visible(), c.colour);
    EXPECT_FALSE(mask->visible());
    EXPECT_EQ(chart.points().size(), c.corners);
    // The colour now stands in a mask container at the colour panel's old place.
    ASSERT_TRUE(colour->parent());
    EXPECT_NE(colour->parent(), panel.get());
    EXPECT_FLOAT_EQ(colour->parent()->x(), 30);
    EXPECT_FLOAT_EQ(colour->parent()->y(), 40);
    EXPECT_FLOAT_EQ(colour->x(), 0);
  }
  // A value of 0 among others pulls its corner to the centre.
  auto panel = chartPanel("chart");
  PropertyViewClass chart(panel, {3, 1, 2, 0.5, 0, 1}, CardPropertyView::axes());
  EXPECT_NEAR(chart.points()[4].x, 60, 1e-3);
  EXPECT_NEAR(chart.points()[4].y, 60, 1e-3);
}

class PropertyRoutine : public testing::FacesFixture {};

TEST_F(PropertyRoutine, ThePopupGivesTheFirstSixValuesToOneChartAndTheLastSixToTheOther) {
  auto panel = TPanel::create();
  for (const char* name : {"timeless_panel", "ventris_panel"}) {
    auto chart = chartPanel(name);
    panel->addChild(chart);
    panel->mcObject[name] = chart;
  }
  auto card = testing::makeCard({{"cardBaseProperty", "30000;0;0;0;0;0;0;0;0;0;0;30000"}});
  auto view = std::make_shared<CardInfoView>(std::weak_ptr<engine::DisplayObjectContainer>{}, card);
  view->showPropertyChart(panel);
  ASSERT_TRUE(view->propertyView());
  ASSERT_TRUE(view->propertyView()->timeless());
  ASSERT_TRUE(view->propertyView()->ventris());
  // Value 1 (axis 0) and value 12 (axis 300) reach the rim; the rest sit at the centre.
  EXPECT_NEAR(view->propertyView()->timeless()->points()[0].y, 0, 1e-3);
  EXPECT_NEAR(view->propertyView()->ventris()->points()[5].y, 30, 1e-3);

  auto few = std::make_shared<CardInfoView>(std::weak_ptr<engine::DisplayObjectContainer>{},
                                            testing::makeCard({{"cardBaseProperty", "1;2;3"}}));
  few->showPropertyChart(panel);
  ASSERT_TRUE(few->propertyView());
  EXPECT_FALSE(few->propertyView()->timeless()) << "fewer than twelve values draw nothing";

  CardPropertyView bare(nullptr);
  bare.showTimeless({1, 2, 3, 4, 5, 6});
  EXPECT_FALSE(bare.timeless()) << "no panel, no chart";
  view->propertyView()->delPanel();
  EXPECT_FALSE(view->propertyView()->timeless());
}

}  // namespace
}  // namespace dorvane
