#pragma once
// Shader programs. The built-in textured program binds the position at attribute 0 and the
// texture coordinates at attribute 2 and takes the model-view-projection matrix as uniform.
#include <string>
#include <unordered_map>
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class GLProgram : public Ref {
public:
    enum : int { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1, VERTEX_ATTRIB_TEX_COORD = 2 };
    static const char* const SHADER_POSITION_TEXTURE;        // position + texcoord, no vertex colour
    static const char* const SHADER_POSITION_TEXTURE_COLOR;  // sprites: + vertex colour
    static const char* const SHADER_POSITION_COLOR;          // colour layers

    // The sources are kept and compiled when the program is first used in a GL context (and
    // again in each new context), so a program can be made before any context exists.
    static GLProgram* createWithSources(const char* vertexSource, const char* fragmentSource);
    ~GLProgram() override;
    // Makes the program current; false when there is no GL context or it failed to build.
    bool use();
    // Sets the built-in uniforms: MVP = projection x modelView, texture unit 0.
    void setUniformsForBuiltins(const Mat4& modelView);
    // The projection of the frame being drawn (the renderer sets it as it starts to draw; the
    // 480 x 320 design space before the first frame).
    static void setProjection(const Mat4& projection);
    static const Mat4& getProjection();
    unsigned getProgram() const { return _program; }

    bool isLinked() const { return _program != 0; }
    const std::string& getBuildLog() const { return _buildLog; }

private:
    friend class Creation;
    GLProgram() = default;
    bool build();
    std::string _vertexSource, _fragmentSource;
    std::string _buildLog;
    unsigned _program = 0;
    unsigned _generation = 0;  // the GL context _program belongs to
    bool _failed = false;      // in that context
    int _mvpLocation = -1;
    int _samplerLocation = -1;
};

// Without a GL context getGLProgram returns an inert placeholder object, so nodes can hold one.
class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    GLProgram* getGLProgram(const std::string& name);  // null for a name that is not built in
    GLProgram* findGLProgram(const std::string& name) const;  // only one already made
    void purge();  // drops every program (the GL context is going away)
    ~GLProgramCache() { purge(); }

private:
    std::unordered_map<std::string, GLProgram*> _programs;
};

}  // namespace engine
