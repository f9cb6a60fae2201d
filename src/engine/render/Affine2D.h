#pragma once
// 2D affine transforms as 3 x 3 matrices (column vectors, so A * B applies B first). Device pixels
// run y down, so a positive angle turns clockwise on screen.
#include <cmath>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline glm::mat3 Translate2D(glm::vec2 offset) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

inline glm::mat3 Rotate2D(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c, s, 0.0f);
    m[1] = glm::vec3(-s, c, 0.0f);
    return m;
}

inline glm::mat3 Scale2D(glm::vec2 factors) {
    glm::mat3 m(1.0f);
    m[0][0] = factors.x;
    m[1][1] = factors.y;
    return m;
}

inline glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

}  // namespace engine
