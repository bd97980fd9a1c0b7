#pragma once

/// Registers every class that content may name: the engine's scene classes, and (as they come) the UI, graphics,
/// animation and game classes. The packer calls it before checking the sources, and the client before loading any.
/// Safe to call more than once.
void RegisterContentClasses();
