/*
 * Builds shader programs on first use and shares the built-in ones by name. A program starts as
 * two source strings; use() compiles and links them once a GL context is current, and does so
 * again when the context generation has changed. Uniforms go to whatever program GL has current,
 * so setUniformsForBuiltins must follow a successful use(). It combines the model-view matrix with
 * one projection that all programs share. The cache holds a reference to each program it makes
 * until purge().
 */
#include "engine/render/GLProgram.h"

#include <GLES2/gl2.h>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"

namespace engine {

const char* const GLProgram::SHADER_POSITION_TEXTURE = "ShaderPositionTexture";
const char* const GLProgram::SHADER_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const GLProgram::SHADER_POSITION_COLOR = "ShaderPositionColor";

namespace {

const char* kPositionTextureVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";
const char* kPositionTextureFrag = R"(
precision mediump float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

const char* kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";
const char* kPositionTextureColorFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* kPositionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";
const char* kPositionColorFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// Returns the shader's name, or 0 after appending the driver's message to logOut. The failed
// shader is deleted here, so a 0 leaves the caller nothing to free.
GLuint compileShader(GLenum type, const std::string& source, std::string& logOut) {
    GLuint shader = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // GL's length includes the closing zero and is 0 when there is no log; at least one zero
        // byte keeps text.data() a valid C string.
        std::vector<char> text(size_t(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
        logOut += text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// The text is copied into the program, so the caller's buffers need not outlive the call; a null
// source gives null.
GLProgram* GLProgram::createWithSources(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource) return nullptr;
    return createAutoreleasedWith<GLProgram>([&](GLProgram* program) {
        program->_vertexSource = vertexSource;
        program->_fragmentSource = fragmentSource;
        return true;
    });
}

GLProgram::~GLProgram() {
    // GL names belong to a context: the same number may be another object in a different one, so
    // it is deleted only where it was made.
    if (_program && _generation == currentGLGeneration() && hasCurrentGLContext()) glDeleteProgram(_program);
}

// Stamps the generation before compiling, so a failure is remembered for this context and use()
// does not compile again at every draw.
bool GLProgram::build() {
    _buildLog.clear();
    _program = 0;
    _failed = false;
    _generation = currentGLGeneration();
    GLuint vs = compileShader(GL_VERTEX_SHADER, _vertexSource, _buildLog);
    // Skipped after a vertex failure, so the log then holds that shader's message alone.
    GLuint fs = vs ? compileShader(GL_FRAGMENT_SHADER, _fragmentSource, _buildLog) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        log("shader does not compile: %s", _buildLog.c_str());
        _failed = true;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Fixed locations: the renderer and the terrain set up their arrays by number.
    glBindAttribLocation(program, VERTEX_ATTRIB_POSITION, "a_position");
    glBindAttribLocation(program, VERTEX_ATTRIB_COLOR, "a_color");
    glBindAttribLocation(program, VERTEX_ATTRIB_TEX_COORD, "a_texCoord");
    // Attribute bindings take effect at linking, so they have to come before it. Binding a name
    // the shaders lack, such as a_color in the plain texture program, is no error.
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; it goes when the program is deleted, on
    // the failure path below too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(size_t(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, GLsizei(text.size()), nullptr, text.data());
        _buildLog += text.data();
        log("shader program does not link: %s", _buildLog.c_str());
        glDeleteProgram(program);
        _failed = true;
        return false;
    }
    _program = program;
    // A location is -1 for a uniform the program lacks: the colour program has no u_texture.
    _mvpLocation = glGetUniformLocation(program, "u_MVPMatrix");
    _samplerLocation = glGetUniformLocation(program, "u_texture");
    return true;
}

bool GLProgram::use() {
    if (!hasCurrentGLContext()) return false;
    // A new generation also overrides an earlier failure, since build() starts by resetting it.
    if (_generation != currentGLGeneration()) {
        _program = 0;  // belonged to a context that is gone
        if (!build()) return false;
    } else if (_failed) {
        return false;
    } else if (!_program && !build()) {
        return false;
    }
    glUseProgram(_program);
    return true;
}

namespace {
Mat4& projection() {
    static Mat4 p = Mat4::orthographic(0, 480, 0, 320);
    return p;
}
}  // namespace

void GLProgram::setProjection(const Mat4& p) { projection() = p; }
const Mat4& GLProgram::getProjection() { return projection(); }

void GLProgram::setUniformsForBuiltins(const Mat4& modelView) {
    if (!_program || _generation != currentGLGeneration()) return;
    // A vertex is transformed by the model-view first, then by the projection.
    const Mat4 mvp = getProjection() * modelView;
    if (_mvpLocation >= 0) glUniformMatrix4fv(_mvpLocation, 1, GL_FALSE, mvp.m);
    if (_samplerLocation >= 0) glUniform1i(_samplerLocation, 0);
}

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache instance;
    return &instance;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) {
    auto it = _programs.find(name);
    if (it != _programs.end()) return it->second;
    GLProgram* program = nullptr;
    if (name == GLProgram::SHADER_POSITION_TEXTURE)
        program = GLProgram::createWithSources(kPositionTextureVert, kPositionTextureFrag);
    else if (name == GLProgram::SHADER_POSITION_TEXTURE_COLOR)
        program = GLProgram::createWithSources(kPositionTextureColorVert, kPositionTextureColorFrag);
    else if (name == GLProgram::SHADER_POSITION_COLOR)
        program = GLProgram::createWithSources(kPositionColorVert, kPositionColorFrag);
    if (!program) {
        log("no shader program named \"%s\"", name.c_str());
        return nullptr;
    }
    // The creation reference is autoreleased; this one keeps the program in the cache. A caller
    // that holds it past a purge() needs its own.
    program->retain();
    _programs.emplace(name, program);
    return program;
}

GLProgram* GLProgramCache::findGLProgram(const std::string& name) const {
    auto it = _programs.find(name);
    return it == _programs.end() ? nullptr : it->second;
}

void GLProgramCache::purge() {
    // Only the cache's references go: a program retained elsewhere lives on.
    for (auto& entry : _programs) entry.second->release();
    _programs.clear();
}

}  // namespace engine
