#pragma once

#include <string>
#include <string_view>

namespace Engine {

// A linked OpenGL shader program (vertex + fragment), owned: deleted with the object. Needs a
// current context for its whole life.
class GlProgram {
public:
    // Throws std::runtime_error naming the program and carrying GL's log when a stage does not
    // compile or the program does not link.
    GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    void Use() const;
    // The location of a uniform (-1 when the program has none of that name, as GL answers for
    // a uniform the compiler dropped). Look locations up once, not per frame.
    int Uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

}  // namespace Engine
