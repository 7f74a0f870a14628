#pragma once
// Angle and direction helpers of the utility kit, in the forms the sandbox behaviours use (core's
// Direction.h has the signed forms they stand on). Angles are degrees counter-clockwise from +x in the x-y
// plane; rotations turn about z, counter-clockwise for positive angles.

#include "platform/core/Math.h"

namespace ms {

class Random;

namespace kit {

/// The direction of `v` in the x-y plane, in [0, 360); the zero vector gives 0.
float AngleOfVector(Vec3 v);
/// The same angle rounded to the nearest whole degree, in [0, 359] (359.6 rounds to 0).
int WholeDegreeAngleOfVector(Vec3 v);
/// The unit vector at `degrees` in the x-y plane (z = 0).
Vec3 VectorFromAngle(float degrees);
Vec3 VectorFromAngle(int degrees);
/// `v` turned by `degrees` about the z axis; z is kept.
Vec3 RotateAboutZ(Vec3 v, float degrees);
/// A unit direction in the x-y plane: x and y each uniform in [-1, 1] from the engine's generator, then
/// normalised; the rare draw too short to normalise is drawn again.
Vec3 RandomDirectionXY(Random& random);

}  // namespace kit
}  // namespace ms
