#pragma once

#include <GLES3/gl3.h>

#include <utility>

namespace toehold::gl {

/// Owns one name of the graphics driver, which needs its context to be current.
template <auto generate, auto release> class Name {
public:
    Name() { generate(1, &id_); }
    Name(Name&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Name& operator=(Name&& other) noexcept {
        std::swap(id_, other.id_);
        return *this;
    }
    ~Name() { release(1, &id_); }

    operator GLuint() const { return id_; }

private:
    GLuint id_ = 0;
};

using Buffer = Name<glGenBuffers, glDeleteBuffers>;
using Framebuffer = Name<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Name<glGenRenderbuffers, glDeleteRenderbuffers>;
using Texture = Name<glGenTextures, glDeleteTextures>;
using VertexArray = Name<glGenVertexArrays, glDeleteVertexArrays>;

/// Which texture unit each sampler of the shaders reads.
enum Unit : GLint { pictureUnit, shadowUnit, noiseUnit, shoreUnit };

inline void bindTexture(Unit unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

/// Sets how the bound texture is read.
inline void setSampling(GLint minFilter, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

/// Feeds a shader input from the bound buffer; whole numbers arrive scaled to 0..1 or -1..1.
inline void attribute(GLuint location, GLint size, GLenum type, GLsizei stride, std::size_t offset,
                      bool perInstance = false) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, type != GL_FLOAT, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, perInstance);
}

/// Replaces a buffer's contents, and leaves it bound.
template <class List> void upload(GLenum target, GLuint buffer, const List& list, GLenum usage) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(list.size() * sizeof(list[0])), list.data(), usage);
}

} // namespace toehold::gl
