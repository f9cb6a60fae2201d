// Our two cloud functions, as the game and the developer tools call them. Both answer in the
// game's envelope: {"status": 2000, "data": {...}} inside the backend's own "result".

// The heartbeat: the server's time, in milliseconds since 1970 UTC.
Parse.Cloud.define('updateTime', () => ({ status: 2000, data: { serverTime: Date.now() } }));

// Player numbers for the developer tools: the newest players up to "userCount" and since when
// they came, or how many joined between "dateMin" and "dateMax" (milliseconds since 1970 UTC).
Parse.Cloud.define('getStatistics', async (request) => {
  const params = request.params || {};
  const totalUsers = await new Parse.Query(Parse.User).count({ useMasterKey: true });
  const data = { totalUsers };
  if (params.userCount !== undefined) {
    const wanted = Math.max(0, parseInt(params.userCount, 10) || 0);
    const newest = await new Parse.Query(Parse.User)
      .descending('createdAt')
      .limit(wanted)
      .find({ useMasterKey: true });
    data.userCount = newest.length;
    data.since = newest.length ? newest[newest.length - 1].createdAt.toISOString() : '';
  } else {
    const from = new Date(Number(params.dateMin) || 0);
    const to = new Date(Number(params.dateMax) || 0);
    data.newUsers = await new Parse.Query(Parse.User)
      .greaterThanOrEqualTo('createdAt', from)
      .lessThanOrEqualTo('createdAt', to)
      .count({ useMasterKey: true });
  }
  return { status: 2000, data };
});
