// Linked before every unit test program of the web build, which runs under
// node: the test environment's SDL variables (SDL_VIDEODRIVER=dummy...)
// reach the program, whose own environment otherwise starts empty.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (const name of Object.keys(process.env)) {
    if (name.startsWith('SDL_')) ENV[name] = process.env[name];
  }
});
