// Runs before the game starts: its command line from the page's address, the canvas, and the
// stored data folder, loaded from IndexedDB before main and copied back after each write.
(function () {
  const dataFolder = '/data';
  const query = new URLSearchParams(location.search);
  const args = ['--content-dir', '/content', '--data-dir', dataFolder, '--window', `${innerWidth}x${innerHeight}`];
  // Only flags that change what is played; the game checks their values itself.
  for (const flag of ['level', 'seed', 'play-levels']) {
    if (query.has(flag)) args.push(`--${flag}`, query.get(flag));
  }
  if (query.has('autoplay')) args.push('--autoplay');
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');

  const status = document.getElementById('status');
  Module.setStatus = (text) => { status.textContent = text; };
  Module.stickforgeFirstFrameAt = 0;
  Module.postMainLoop = () => {
    if (Module.stickforgeFirstFrameAt) return;
    Module.stickforgeFirstFrameAt = performance.now();
    status.remove();
  };

  Module.preferencesStorage = {
    busy: false,
    again: false,
    persist() {
      if (this.busy) { this.again = true; return; }
      this.busy = true;
      this.again = false;
      FS.syncfs(false, (error) => {
        if (error) console.error(`stored data: not copied to IndexedDB (${error})`);
        this.busy = false;
        if (this.again) this.persist();
      });
    },
    get idle() { return !this.busy && !this.again; },
  };

  Module.preRun = [].concat(Module.preRun || [], () => {
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('stored data');
    FS.syncfs(true, (error) => {
      if (error) console.error(`stored data: not read from IndexedDB (${error})`);
      removeRunDependency('stored data');
    });
  });
})();
