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
  // Frames drawn, and when the player could first act (set by the game): what tests wait on.
  Module.stickforgeFrames = 0;
  Module.stickforgeInteractiveAt = 0;
  Module.postMainLoop = () => {
    if (!Module.stickforgeFrames++) status.remove();
  };

  Module.preferencesStorage = {
    scheduled: false,
    busy: false,
    again: false,
    // Called after each finished statement, inside the game's frame: the copy starts once the
    // frame is over, so a transaction's journal is gone before the files are listed, and the
    // statements of one frame are copied together.
    persist() {
      if (this.scheduled) return;
      if (this.busy) { this.again = true; return; }
      this.scheduled = true;
      setTimeout(() => {
        this.scheduled = false;
        this.busy = true;
        this.again = false;
        FS.syncfs(false, (error) => {
          if (error) console.error(`stored data: not copied to IndexedDB (${error})`);
          this.busy = false;
          if (this.again) this.persist();
        });
      }, 0);
    },
    get idle() { return !this.scheduled && !this.busy && !this.again; },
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
