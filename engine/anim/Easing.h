#pragma once
// Easing curves: each maps the linear progress 0..1 of a motion to its eased progress. Tweens never
// pass 0 or 1 to them (those map to the exact start and end values), so curves that overshoot
// still land exactly on their targets.

namespace engine {

using Ease = double (*)(double);

namespace Easing {

double linear(double t);
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double circIn(double t);
double circOut(double t);
double circInOut(double t);
// Draws back a little before it starts / overshoots a little and settles.
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double elasticIn(double t);
double elasticOut(double t);
double bounceIn(double t);
double bounceOut(double t);

}  // namespace Easing
}  // namespace engine
