/*
 * Winds the engine down from users to resources: scenes let go of their images before the caches
 * are emptied.
 */
#include "engine/app/Engine.h"

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/render/Font.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLProgram.h"
#include "engine/render/TextureCache.h"
#include "engine/store/SettingsStore.h"

namespace engine {

void shutdownEngine() {
    Director* director = Director::getInstance();
    Director::reset();
    // Director::reset drains the pool before deleting the scheduler and action manager; this
    // second drain catches objects autoreleased during those deletions.
    AutoreleasePool::getInstance().clear();
    if (TextureCache* textures = director->getTextureCache()) textures->removeAllTextures();
    GLProgramCache::getInstance()->purge();
    getFontLibrary()->shutdown();
    SettingsStore::destroyInstance();
}

}  // namespace engine
